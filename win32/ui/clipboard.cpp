#include "win32/ui/clipboard.h"

#include <cstring>
#include <string>

#include "win32/ui/window.h"

namespace ui {
namespace {

// Another program holds the clipboard open only while it reads or writes it.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryMs = 10;

class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) {
    for (int i = 0; i < kOpenAttempts && !open_; ++i) {
      if (i > 0) Sleep(kOpenRetryMs);
      open_ = OpenClipboard(owner) != FALSE;
    }
    if (!open_) throw WindowsError(GetLastError());
  }
  ~OpenClipboardScope() { CloseClipboard(); }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

 private:
  bool open_ = false;
};

struct GlobalDeleter {
  void operator()(HGLOBAL h) const { GlobalFree(h); }
};
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalDeleter>;

}  // namespace

void SetClipboardText(HWND owner, std::string_view utf8) {
  const std::wstring text = Widen(utf8);
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!memory) throw WindowsError(GetLastError());
  void* locked = GlobalLock(memory.get());
  if (!locked) throw WindowsError(GetLastError());
  std::memcpy(locked, text.c_str(), bytes);
  GlobalUnlock(memory.get());
  const OpenClipboardScope open(owner);
  // Emptying makes `owner` the clipboard's owner, as SetClipboardData expects.
  if (!EmptyClipboard()) throw WindowsError(GetLastError());
  if (!SetClipboardData(CF_UNICODETEXT, memory.get())) throw WindowsError(GetLastError());
  memory.release();  // the clipboard owns it now
}

}  // namespace ui
