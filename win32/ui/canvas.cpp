/*
 * Draws core::Canvas calls through GDI while a device context is bound, and measures text with or
 * without one. Colours and brush style are kept as set and turned into cached pens and brushes
 * when needed. Bind selects the current tools into the DC and Unbind puts the old ones back;
 * drawing calls without a DC do nothing. Measuring then falls back on a memory DC of the canvas's
 * own.
 */
#include "win32/ui/canvas.h"

#include "core/text/text_scale.h"

namespace ui {

GdiCanvas::GdiCanvas() = default;

GdiCanvas::~GdiCanvas() {
  Unbind();
  // The fonts are declared after measureDc_ and so are destroyed first; GDI does not delete a font
  // that is still selected, so a stock font takes its place.
  if (measureDc_) SelectObject(measureDc_.get(), GetStockObject(SYSTEM_FONT));
}

void GdiCanvas::SetFont(const FontSpec& font, int dpi) {
  UniqueFont next = CreateFontFor(font, dpi);
  small_ = false;
  // The new font is selected before the old ones are freed, since either DC may still have one of
  // them selected.
  UseFont(next.get());
  font_ = std::move(next);
  smallFont_.reset();
  spec_ = font;
  dpi_ = dpi;
}

void GdiCanvas::UseFont(HFONT font) {
  if (!font) return;
  if (dc_) SelectObject(dc_, font);
  if (measureDc_) SelectObject(measureDc_.get(), font);
}

void GdiCanvas::SetSmallText(bool small) {
  if (small && !smallFont_ && font_) {
    // Made when first written: the ruler's own face never asks for it.
    FontSpec smaller = spec_;
    // Four fifths, rounded to nearest: division truncates towards zero, so the bias takes the
    // height's sign. -12 gives (-48 - 2) / 5 = -10, where plain truncation gives -9.
    smaller.height = (spec_.height * 4 + (spec_.height < 0 ? -2 : 2)) / 5;
    smallFont_ = CreateFontFor(smaller, dpi_);
  }
  small_ = small && smallFont_;
  UseFont(small_ ? smallFont_.get() : font_.get());
}

void GdiCanvas::SetFontPixels(const FontSpec& font, int pixels) {
  FontSpec sized = font;
  sized.height = -pixels;
  SetFont(sized, core::kDesignPixelsPerInch);
}

void GdiCanvas::Bind(HDC dc) {
  Unbind();
  dc_ = dc;
  oldPen_ = SelectObject(dc_, PenFor(ToColorRef(penColor_)));
  oldBrush_ = SelectObject(dc_, BrushFor(ToColorRef(brushColor_)));
  HFONT font = small_ && smallFont_ ? smallFont_.get() : font_.get();
  oldFont_ = font ? SelectObject(dc_, font) : nullptr;
}

void GdiCanvas::Unbind() {
  if (!dc_) return;
  SelectObject(dc_, oldPen_);
  SelectObject(dc_, oldBrush_);
  if (oldFont_) SelectObject(dc_, oldFont_);
  dc_ = nullptr;
}

std::optional<core::Rect> GdiCanvas::ClipRect() const {
  if (!dc_) return std::nullopt;
  RECT r;
  if (GetClipBox(dc_, &r) == ERROR) return std::nullopt;
  return core::Rect{r.left, r.top, r.right, r.bottom};
}

HPEN GdiCanvas::PenFor(COLORREF rgb) {
  auto& pen = pens_[rgb];
  if (!pen) pen.reset(CreatePen(PS_SOLID, 0, rgb));
  return pen.get();
}

HBRUSH GdiCanvas::BrushFor(COLORREF rgb) {
  auto& brush = brushes_[rgb];
  if (!brush) brush.reset(CreateSolidBrush(rgb));
  return brush.get();
}

void GdiCanvas::SetPenColor(core::TColor color) {
  penColor_ = color;
  if (dc_) SelectObject(dc_, PenFor(ToColorRef(color)));
}

void GdiCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!dc_) return;
  // SetBrushColor and SetBrushStyle only store their values, so the brush is selected afresh here.
  SelectObject(dc_, brushStyle_ == core::BrushStyle::Solid
                        ? BrushFor(ToColorRef(brushColor_))
                        : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  ::Rectangle(dc_, x1, y1, x2, y2);
}

void GdiCanvas::MoveTo(int x, int y) {
  if (dc_) MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::LineTo(int x, int y) {
  if (dc_) ::LineTo(dc_, x, y);
}

HDC GdiCanvas::MeasureDc() {
  if (dc_) return dc_;
  if (!measureDc_) {
    measureDc_.reset(CreateCompatibleDC(nullptr));
    // The DC starts with the current font; from then on UseFont keeps it up to date.
    HFONT font = small_ && smallFont_ ? smallFont_.get() : font_.get();
    if (font) SelectObject(measureDc_.get(), font);
  }
  return measureDc_.get();
}

SIZE GdiCanvas::Extent(std::string_view text) {
  const std::wstring w = Widen(text);
  SIZE s{0, 0};
  GetTextExtentPoint32W(MeasureDc(), w.c_str(), static_cast<int>(w.size()), &s);
  return s;
}

int GdiCanvas::TextWidth(std::string_view text) {
  return Extent(text).cx;
}
int GdiCanvas::TextHeight(std::string_view text) {
  return Extent(text).cy;
}

void GdiCanvas::TextOut(int x, int y, std::string_view text) {
  if (!dc_) return;
  const std::wstring w = Widen(text);
  const bool opaque = brushStyle_ == core::BrushStyle::Solid;
  // A solid brush also fills the box behind the text; otherwise what is there shows through.
  SetBkMode(dc_, opaque ? OPAQUE : TRANSPARENT);
  SetBkColor(dc_, ToColorRef(brushColor_));
  SetTextColor(dc_, ToColorRef(fontColor_));
  ::TextOutW(dc_, x, y, w.c_str(), static_cast<int>(w.size()));
}

}  // namespace ui
