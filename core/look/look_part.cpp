/*
 * Keeps the ruler's colours, label fonts and opacity, and passes changes on to the window. Start
 * must run before a style is chosen, because an index outside the table falls back on the table's
 * first entry. Style changes go through Apply, which sends each label its font again; opacity
 * takes a path of its own.
 */
#include "core/look/look_part.h"

#include <cstdlib>

#include "core/menu/keys.h"
#include "core/settings/settings.h"

namespace core {

int32_t NextOpacity(int32_t percent) {
  const int32_t level = NearestOpacityLevel(percent);
  // The loop stops short of the last level, so 40 falls through to 100; 60 counts as 55 and gives
  // 40.
  for (size_t i = 0; i + 1 < std::size(kOpacityLevels); ++i) {
    if (kOpacityLevels[i] == level) return kOpacityLevels[i + 1];
  }
  return kOpacityLevels[0];
}

int32_t NearestOpacityLevel(int32_t percent) {
  int32_t best = kOpacityLevels[0];
  for (const int32_t level : kOpacityLevels) {
    // Widened to 64 bits so that an extreme hand-edited value cannot overflow the subtraction.
    const int64_t off = std::abs(static_cast<int64_t>(percent) - level);
    const int64_t bestOff = std::abs(static_cast<int64_t>(percent) - best);
    if (off < bestOff) best = level;
  }
  return best;
}

int32_t ReadOpacity(const IniDocument& doc) {
  return NearestOpacityLevel(ReadSettingsInteger(doc, kOpacityKey, kOpacityLevels[0]));
}

void WriteOpacity(IniDocument& doc, int32_t percent) {
  doc.Write(kSettingsSection, kOpacityKey, std::to_string(percent));
}

void LookPart::ReadSettings(const IniDocument& doc) {
  opacity_.Load(ReadOpacity(doc));
}

void LookPart::WriteSettings(IniDocument& doc) const {
  if (opacity_.touched()) WriteOpacity(doc, *opacity_);
}

bool LookPart::Start() {
  styles_ = BuiltInStyles();
  return Apply();
}

void LookPart::ShowOpacity() {
  if (*opacity_ != kOpacityLevels[0]) window_.SetOpacity(*opacity_);
}

int32_t LookPart::ShownStyleIndex() const {
  // Only the answer is corrected: styleIndex_ keeps the stray value until a style is chosen.
  return IsStyleIndexInTable(styles_, styleIndex_) ? styleIndex_ : 0;
}

bool LookPart::ChooseStyle(int32_t index) {
  styleIndex_ = index;
  return Apply();
}

bool LookPart::NextStyle() {
  return ChooseStyle(NextStyleIndex(styleIndex_, static_cast<int32_t>(styles_.size()) - 1));
}

// A label under the pointer stays underlined; it shows the hover colour again once the pointer
// leaves and comes back.
bool LookPart::Apply() {
  const StyleColors colors = StyleForIndex(styles_, styleIndex_).Colors;
  // Compared before colors_ is overwritten, or no change would ever be reported.
  const bool changed = !(colors == colors_);
  colors_ = colors;
  for (const RulerLabel label : kAllRulerLabels) {
    const TColor color = label == RulerLabel::kReadout ? ReadoutColor() : colors_.LabelColor;
    SetLabelFont(label, {color, labelFonts_[Index(label)].underline});
  }
  return changed;
}

TColor LookPart::ReadoutColor() const {
  // In the Gray style the label colour has a contrast of about 2.9 with the face, below 4.5, so
  // the program's own text turns black.
  return readoutOwn_ ? ReadableOn(colors_.BackColor, colors_.LabelColor) : colors_.LabelColor;
}

void LookPart::ReadoutShowsOwnText(bool own) {
  if (own == readoutOwn_) return;
  // Set first, since ReadoutColor reads it.
  readoutOwn_ = own;
  SetLabelFont(RulerLabel::kReadout, {ReadoutColor(), false});
}

void LookPart::LabelHovered(RulerLabel label, bool pointerOver) {
  if (label == RulerLabel::kReadout) return;
  SetLabelFont(label, pointerOver ? LabelFont{colors_.LabelHoverColor, true}
                                  : LabelFont{colors_.LabelColor, false});
}

void LookPart::SetLabelFont(RulerLabel label, LabelFont font) {
  // Remembered because Apply takes the underline from here.
  labelFonts_[Index(label)] = font;
  window_.SetLabelFont(label, font);
}

void LookPart::ChooseOpacity(int32_t percent) {
  // Rounded before the comparison, so asking for 90 at level 85 does nothing.
  percent = NearestOpacityLevel(percent);
  if (percent == *opacity_) return;
  opacity_.Set(percent);
  window_.SetOpacity(percent);
}

void LookPart::NextOpacity() {
  // The qualifier is needed: this method's name hides the free function.
  ChooseOpacity(core::NextOpacity(*opacity_));
}

}  // namespace core
