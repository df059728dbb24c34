#pragma once
// How the ruler looks: its colour style (the table of styles, the current one and its colours),
// the caption labels' fonts, which follow the style and the pointer, and its opacity.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/color.h"
#include "core/look/style.h"
#include "core/ruler/ruler_controls.h"
#include "core/settings/settings_part.h"
#include "core/settings/touched.h"

namespace core {

// How a caption label's text is drawn: its colour and whether it is underlined (while the
// pointer rests on it).
struct LabelFont {
  TColor color = 0;
  bool underline = false;
  friend bool operator==(const LabelFont&, const LabelFont&) = default;
};

// What the look needs of the window system.
class LookWindow {
 public:
  virtual ~LookWindow() = default;
  // Draws a caption label's text in this colour and underline from now on.
  virtual void SetLabelFont(RulerLabel label, LabelFont font) = 0;
  // How much of what lies behind shows through the window: its opacity in percent, 100 for
  // opaque as a window is made. Asked for only once the user chose another.
  virtual void SetOpacity(int32_t percent) = 0;
};

// The opacity's steps: O steps through these percents, after the last back to the first.
inline constexpr int32_t kOpacityLevels[] = {100, 85, 70, 55, 40};
int32_t NextOpacity(int32_t percent);
// The level nearest a percent (a hand-edited value), the higher of two as near.
int32_t NearestOpacityLevel(int32_t percent);

// The key "Opacity" in [Global]: the nearest of the levels, 100 for no number.
inline constexpr std::string_view kOpacityKey = "Opacity";
int32_t ReadOpacity(const IniDocument& doc);
void WriteOpacity(IniDocument& doc, int32_t percent);

class LookPart : public SettingsPart {
 public:
  explicit LookPart(LookWindow& window) : window_(window) {}

  // The opacity. The style index is one of the ruler's own keys, read with its place (`Load`).
  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument& doc) const override;

  // The style index as the settings file gave it.
  void LoadStyleIndex(int32_t index) { styleIndex_ = index; }
  // Makes the style table and applies the style; false when that left the colours as they were.
  bool Start();
  // Shows the opacity the settings file gave, unless opaque: a window is made opaque.
  void ShowOpacity();

  int32_t StyleIndex() const { return styleIndex_; }
  // The style item checked at start: a style index that a hand-edited file took outside the
  // table shows the first style.
  int32_t ShownStyleIndex() const;
  const std::vector<TStyle>& Styles() const { return styles_; }
  const StyleColors& Colors() const { return colors_; }
  LabelFont FontOf(RulerLabel label) const { return labelFonts_[Index(label)]; }
  int32_t Opacity() const { return *opacity_; }

  // The style at this index of the table, or the next one (after the last the first); true when
  // the colours changed, and with them the whole face.
  bool ChooseStyle(int32_t index);
  bool NextStyle();
  // The three caption labels show that they can be clicked; the readout does not.
  void LabelHovered(RulerLabel label, bool pointerOver);
  // The readout shows a text of the program's own (a span between marks, a note) rather than the
  // ruler's length: it is then written in a colour that reads on the face.
  void ReadoutShowsOwnText(bool own);
  // The opacity level nearest `percent`, or the next level.
  void ChooseOpacity(int32_t percent);
  void NextOpacity();

 private:
  static size_t Index(RulerLabel label) { return static_cast<size_t>(label); }
  bool Apply();
  void SetLabelFont(RulerLabel label, LabelFont font);
  TColor ReadoutColor() const;

  LookWindow& window_;
  std::vector<TStyle> styles_;
  int32_t styleIndex_ = 0;
  StyleColors colors_;
  std::array<LabelFont, std::size(kAllRulerLabels)> labelFonts_{};
  Touched<int32_t> opacity_{kOpacityLevels[0]};
  bool readoutOwn_ = false;
};

}  // namespace core
