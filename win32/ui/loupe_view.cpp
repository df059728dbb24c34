#include "win32/ui/loupe_view.h"

#include <algorithm>

namespace ui {
namespace {
constexpr wchar_t kClassName[] = L"SpanletLoupe";
}  // namespace

LoupeView::LoupeView(HWND owner, const FontSpec& font) : font_(font) {
  WindowPlace place;
  place.style = WS_POPUP;
  // Layered and transparent together: the window system hands every click to the window
  // below, whichever program owns it.
  place.exStyle =
      WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED;
  place.caption = L"Spanlet Loupe";
  place.owner = owner;
  CreateHandle({kClassName, nullptr, nullptr, LoadCursorW(nullptr, IDC_ARROW)}, place);
  SetLayeredWindowAttributes(Handle(), 0, 255, LWA_ALPHA);
}

void LoupeView::Present(const core::Rect& bounds, const core::PixelImage& picture,
                        const core::LoupeStrip& strip, int dpi) {
  if (!face_ || face_->Width() != picture.width || face_->Height() != picture.height) {
    face_ = std::make_unique<DibSurface>(picture.width, picture.height);
  }
  if (face_->Valid()) {
    GdiFlush();
    std::copy(picture.pixels.begin(), picture.pixels.end(), face_->Pixels());
    if (dpi != fontDpi_) {
      canvas_.SetFont(font_, dpi);
      fontDpi_ = dpi;
    }
    canvas_.Bind(face_->Dc());
    core::PaintLoupeStrip(canvas_, strip);
    canvas_.Unbind();
  }
  SetWindowPos(Handle(), HWND_TOPMOST, bounds.left, bounds.top, bounds.Width(), bounds.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(Handle(), nullptr, FALSE);
  UpdateWindow(Handle());
}

void LoupeView::Hide() {
  ShowWindow(Handle(), SW_HIDE);
}

LRESULT LoupeView::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DPICHANGED:
      return 0;  // its pixels are the screen's pixels, whatever the monitor's scale
    default:
      return DefaultHandling(msg, wp, lp);
  }
}

void LoupeView::Paint() {
  const PaintDc dc(Handle());
  if (!face_ || !face_->Valid()) return;
  const RECT& r = dc.PaintRect();
  BitBlt(dc.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, face_->Dc(), r.left, r.top,
         SRCCOPY);
}

}  // namespace ui
