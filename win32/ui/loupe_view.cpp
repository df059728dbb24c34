#include "win32/ui/loupe_view.h"

#include <algorithm>

namespace ui {
namespace {
constexpr wchar_t kClassName[] = L"SpanletLoupe";
constexpr UINT kShowWithOwner = WM_APP + 1;
constexpr UINT kShowFlags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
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
                        const core::LoupeStrip& strip, int fontPixels) {
  if (!face_ || face_->Width() != picture.width || face_->Height() != picture.height) {
    face_ = std::make_unique<DibSurface>(picture.width, picture.height);
  }
  if (face_->Valid()) {
    GdiFlush();
    std::copy(picture.pixels.begin(), picture.pixels.end(), face_->Pixels());
    if (fontPixels != fontPixels_) {
      canvas_.SetFontPixels(font_, fontPixels);
      fontPixels_ = fontPixels;
    }
    canvas_.Bind(face_->Dc());
    core::PaintLoupeStrip(canvas_, strip);
    canvas_.Unbind();
  }
  // Shown before its owner, the window would end up below it on X: Wine maps a window above
  // all others and restacks only the window it moves to the top (the system's z-order keeps
  // an owned window above its owner, so the owner shown later is not moved there). It waits
  // until the owner shows: the message comes once the one that shows it has been handled.
  wanted_ = true;
  const bool show = IsWindowVisible(GetWindow(Handle(), GW_OWNER)) != FALSE;
  SetWindowPos(Handle(), HWND_TOPMOST, bounds.left, bounds.top, bounds.Width(), bounds.Height(),
               show ? kShowFlags : SWP_NOACTIVATE);
  if (!show) PostMessageW(Handle(), kShowWithOwner, 0, 0);
  InvalidateRect(Handle(), nullptr, FALSE);
  UpdateWindow(Handle());
}

void LoupeView::Hide() {
  wanted_ = false;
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
    case kShowWithOwner:
      if (wanted_ && IsWindowVisible(GetWindow(Handle(), GW_OWNER))) {
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, kShowFlags | SWP_NOMOVE | SWP_NOSIZE);
      }
      return 0;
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
