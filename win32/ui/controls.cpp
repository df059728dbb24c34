/*
 * Draws labels and shapes that have no window of their own on the form that owns them. Each
 * control joins the form's list when built and leaves it when destroyed, so the form must outlive
 * it. A label's changes invalidate its area of the form, whose painting then calls Paint with its
 * DC.
 */
#include "win32/ui/controls.h"

#include "win32/ui/form.h"

namespace ui {

GraphicControl::GraphicControl(Form& owner) : owner_(owner) {
  owner_.AddControl(*this);
}

GraphicControl::~GraphicControl() {
  owner_.RemoveControl(*this);
}

void GraphicControl::Changed(const core::Rect& oldBounds) {
  // Both areas are needed: the old one uncovers what lay beneath, the new one shows the control.
  owner_.InvalidateArea(oldBounds);
  owner_.InvalidateArea(BoundsRect());
}

Label::Label(Form& owner) : GraphicControl(owner), dpi_(owner.Dpi()) {
  font_.face = L"Trebuchet MS";
  font_.height = -13;
  RebuildFont();
}

void Label::RebuildFont() {
  hfont_ = SharedFontFor(font_, dpi_);
}

void Label::SetFont(const FontSpec& font) {
  font_ = font;
  // MeasureText uses hfont_, so the font must be rebuilt before the size is worked out.
  RebuildFont();
  if (AutoSize()) AdjustSize();
  Changed(BoundsRect());
}

void Label::SetFontColor(core::TColor color) {
  if (color == font_.color) return;
  font_.color = color;
  Changed(BoundsRect());
}

void Label::SetFontUnderline(bool underline) {
  if (underline == font_.underline) return;
  font_.underline = underline;
  RebuildFont();
  Changed(BoundsRect());
}

// Asks for no repaint itself: Form::DpiChanged invalidates the whole window once its controls have
// rescaled.
void Label::ScaleChanged(int dpi) {
  dpi_ = dpi;
  RebuildFont();
  if (AutoSize()) AdjustSize();
}

core::Size Label::MeasureText(std::string_view caption) const {
  const std::wstring text = Widen(std::string(caption));
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  SelectedObject font(dc.get(), hfont_->get());
  RECT r{0, 0, 0, 0};
  // An empty caption still takes one line's height, as a label does. Lines part at '\n'.
  const std::wstring measured = text.empty() ? L" " : text;
  DrawTextW(dc.get(), measured.c_str(), static_cast<int>(measured.size()), &r,
            DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  return {text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

void Label::Paint(HDC dc) {
  const std::wstring text = Widen(Caption());
  const core::Rect& b = BoundsRect();
  RECT r{b.left, b.top, b.right, b.bottom};
  SelectedObject font(dc, hfont_->get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(font_.color));
  UINT align = DT_LEFT;
  if (Alignment() == core::TAlignment::taRightJustify) align = DT_RIGHT;
  if (Alignment() == core::TAlignment::taCenter) align = DT_CENTER;
  // DT_NOCLIP lets text run past the bounds; the clip region set in Form::PaintArea still confines
  // it.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            align | DT_EXPANDTABS | DT_NOPREFIX | DT_NOCLIP);
}

void Shape::Paint(HDC dc) {
  const core::Rect& b = BoundsRect();
  // Declared before the selections, so that destruction puts the DC's own objects back before it
  // deletes these.
  UniquePen pen(CreatePen(PS_SOLID, 0, ToColorRef(penColor_)));
  UniqueBrush brush(CreateSolidBrush(ToColorRef(brushColor_)));
  SelectedObject p(dc, pen.get());
  SelectedObject br(dc, brush.get());
  ::Rectangle(dc, b.left, b.top, b.right, b.bottom);
}

}  // namespace ui
