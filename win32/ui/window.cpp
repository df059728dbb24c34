/*
 * Ties a native window to its C++ object in both directions: the object owns the handle, and the
 * window's user data points back at the object. CreateHandle sends the object through the creation
 * call, and Procedure stores both links and routes messages to OnMessage. Whichever side goes
 * first cuts the link, so later messages get the default handling.
 */
#include "win32/ui/window.h"

#include "win32/ui/application.h"

namespace ui {
namespace {

void RegisterOnce(const WindowClass& c, WNDPROC procedure) {
  const HINSTANCE instance = Application::Instance().InstanceHandle();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A name already registered keeps its first icons and cursor; those in `c` are then ignored.
  if (GetClassInfoExW(instance, c.name, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = c.icon;
  wc.hIconSm = c.smallIcon;
  wc.hCursor = c.cursor;
  wc.lpszClassName = c.name;
  if (!RegisterClassExW(&wc)) throw WindowsError(GetLastError());
}

}  // namespace

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  // A code the system has no words for is still worth telling.
  return text.empty() ? "Windows error " + std::to_string(code) : Narrow(text);
}

WindowsError::WindowsError(DWORD code) : std::runtime_error(SystemMessage(code)), code_(code) {}

Window::~Window() {
  // Must come before hwnd_ is destroyed: that sends messages, and OnMessage is pure virtual again
  // by now.
  if (hwnd_) SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);
}

void Window::CreateHandle(const WindowClass& windowClass, const WindowPlace& p) {
  RegisterOnce(windowClass, &Window::Procedure);
  // Procedure takes the handle at WM_NCCREATE; the window may be gone again when this returns
  // nothing (its creation refused from inside).
  if (!CreateWindowExW(p.exStyle, windowClass.name, p.caption.c_str(), p.style, p.x, p.y, p.width,
                       p.height, p.owner, nullptr, Application::Instance().InstanceHandle(),
                       this)) {
    // Read first, since the reset can make calls that replace the thread's last error.
    const DWORD error = GetLastError();
    hwnd_.reset();
    throw WindowsError(error);
  }
}

LRESULT Window::DefaultHandling(UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(Handle(), msg, wp, lp);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    // Set before CreateWindowExW returns, because OnMessage may need Handle() during creation.
    self->hwnd_.reset(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Null before WM_NCCREATE, when WM_GETMINMAXINFO can arrive, and after the link is cut.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // Destroyed from outside (with its owner, say): there is nothing left to destroy.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_.release();
    // Passes the raw `hwnd`, as the object has just given up its handle; OnMessage never sees
    // WM_NCDESTROY.
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->OnMessage(msg, wp, lp);
}

}  // namespace ui
