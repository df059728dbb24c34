/*
 * Forwards two calls to functions looked up by name in the shell library, each pointer kept in a
 * static so that the lookup, even a failed one, happens once.
 */
#include "win32/ui/shell.h"

namespace ui {
namespace {

// The module is not freed: the function pointers kept below are valid only while it stays loaded.
HMODULE Shell32() {
  static const HMODULE module = LoadLibraryW(L"shell32.dll");
  return module;
}

template <typename Fn>
Fn ShellFunction(const char* name) {
  const HMODULE module = Shell32();
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

}  // namespace

bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data) {
  using Fn = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAW);
  static const Fn notify = ShellFunction<Fn>("Shell_NotifyIconW");
  return notify && notify(message, &data);
}

void ShellOpen(HWND owner, const std::string& target) {
  using Fn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
  static const Fn execute = ShellFunction<Fn>("ShellExecuteA");
  if (execute) execute(owner, nullptr, target.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace ui
