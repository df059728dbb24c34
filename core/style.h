#pragma once
// The ruler's colour styles: the record, the built-in table and the current colours that
// making a style current copies out of it.

#include <string>
#include <vector>

#include "core/color.h"

namespace core {

struct TStyle {
  std::string Name;
  TColor BackColor = 0;
  TColor TickColor1 = 0;
  TColor TickColor2 = 0;
  TColor TextColor1 = 0;
  TColor TextColor2 = 0;
  TColor LabelColor = 0;
  TColor LabelHoverColor = 0;
};

// The four built-in styles, in their fixed order: the index is a style's identity (settings
// value, menu tag, distance of its menu item from the first style item).
std::vector<TStyle> BuiltInStyles();

// The seven colours that painting and the caption labels read.
struct CurrentColors {
  TColor BackColor = 0;
  TColor TickColor1 = 0;
  TColor TickColor2 = 0;
  TColor TextColor1 = 0;
  TColor TextColor2 = 0;
  TColor LabelColor = 0;
  TColor LabelHoverColor = 0;
  friend bool operator==(const CurrentColors&, const CurrentColors&) = default;
};

CurrentColors ColorsOf(const TStyle& style);

// The style shown for an index. A hand-edited settings file can hold any index; one outside
// the table shows the first style rather than reading past the table's end.
const TStyle& StyleForIndex(const std::vector<TStyle>& styles, int32_t index);
bool IsStyleIndexInTable(const std::vector<TStyle>& styles, int32_t index);

std::string StyleMenuCaption(const TStyle& style);  // "<Name> Style"

}  // namespace core
