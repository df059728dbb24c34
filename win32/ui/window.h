#pragma once
// A window of our own: its class registered once, one window procedure that hands each message
// to the object the window belongs to, and the handle owned by that object. Forms and the
// notification icon's hidden window are such windows.

#include <stdexcept>
#include <string>

#include "win32/ui/handles.h"

namespace ui {

// A failure that Windows reports through GetLastError, in the system's own words.
class WindowsError : public std::runtime_error {
 public:
  explicit WindowsError(DWORD code);
  DWORD Code() const { return code_; }

 private:
  DWORD code_;
};

// The system's text for an error code, without the line break it ends with.
std::string SystemMessage(DWORD code);

struct WindowClass {
  const wchar_t* name = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
};

struct WindowPlace {
  DWORD exStyle = 0;
  DWORD style = 0;
  std::wstring caption;
  int x = 0, y = 0, width = 0, height = 0;
  HWND owner = nullptr;
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_.get(); }

 protected:
  Window() = default;
  // The window's last messages go to the default handling: the object is already going.
  virtual ~Window();

  // Registers the class on first use and creates the window, which gets its messages from
  // WM_NCCREATE on. Throws WindowsError when Windows refuses either.
  void CreateHandle(const WindowClass& windowClass, const WindowPlace& place);

  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) = 0;
  LRESULT DefaultHandling(UINT msg, WPARAM wp, LPARAM lp);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  UniqueWindow hwnd_;
};

}  // namespace ui
