/*
 * Ties a Windows handle to the life of a C++ object, so that leaving a scope releases it even on
 * an early return or an exception. UniqueHandle stores the handle while its deleter type supplies
 * the matching release call, and a value-initialized handle stands for owning nothing. PaintDc,
 * WindowDc and SelectedObject instead bracket a pair of calls within one scope, and can be neither
 * copied nor moved.
 */
#pragma once
// Move-only owners for the handles the program creates, so that no handler has to remember a
// Delete or Release call.

#include <utility>

#include "win32/ui/win.h"

namespace ui {

template <typename Handle, typename Deleter>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) : h_(h) {}
  UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Handle{})) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    // The source is emptied before reset runs, so a self-move finds h_ empty, deletes nothing and
    // puts the handle back.
    reset(std::exchange(o.h_, Handle{}));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return h_; }
  explicit operator bool() const { return h_ != Handle{}; }
  // The held handle is deleted before the new one is stored, so the argument must not be the
  // handle already held.
  void reset(Handle h = Handle{}) {
    if (h_ != Handle{}) Deleter{}(h_);
    h_ = h;
  }
  Handle release() { return std::exchange(h_, Handle{}); }

 private:
  Handle h_{};
};

struct GdiObjectDeleter {
  void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct DcDeleter {
  void operator()(HDC h) const { DeleteDC(h); }
};
struct MenuDeleter {
  void operator()(HMENU h) const { DestroyMenu(h); }
};
struct IconDeleter {
  void operator()(HICON h) const { DestroyIcon(h); }
};
struct WindowDeleter {
  void operator()(HWND h) const { DestroyWindow(h); }
};
struct RegistryKeyDeleter {
  void operator()(HKEY h) const { RegCloseKey(h); }
};
struct FileDeleter {
  void operator()(HANDLE h) const {
    // CreateFile reports failure as INVALID_HANDLE_VALUE, not null, so a failed open still tests
    // true and reaches this deleter.
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

using UniqueFont = UniqueHandle<HFONT, GdiObjectDeleter>;
using UniquePen = UniqueHandle<HPEN, GdiObjectDeleter>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectDeleter>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectDeleter>;
using UniqueMemoryDc = UniqueHandle<HDC, DcDeleter>;
// A device's own DC (CreateDC), released the same way.
using UniqueDeviceDc = UniqueHandle<HDC, DcDeleter>;
using UniqueMenu = UniqueHandle<HMENU, MenuDeleter>;
using UniqueIcon = UniqueHandle<HICON, IconDeleter>;
using UniqueWindow = UniqueHandle<HWND, WindowDeleter>;
using UniqueRegistryKey = UniqueHandle<HKEY, RegistryKeyDeleter>;

// BeginPaint/EndPaint for one WM_PAINT.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
  ~PaintDc() { EndPaint(hwnd_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC get() const { return dc_; }
  const RECT& PaintRect() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  // Must stay declared before dc_: members initialize in declaration order, and clearing ps_ after
  // BeginPaint would wipe what EndPaint needs.
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// GetDC/ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Selects an object into a DC and puts the previous one back.
class SelectedObject {
 public:
  // Declare this after the object's owner, so that it ends first and the object is deselected
  // before DeleteObject runs.
  SelectedObject(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~SelectedObject() {
    if (old_) SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace ui
