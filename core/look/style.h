#pragma once
// The ruler's colour styles: the seven colours of a style, the record that names them, and the
// built-in table.

#include <string>
#include <vector>

#include "core/base/color.h"

namespace core {

// The colours of one style, as the face and the caption labels use them.
struct StyleColors {
  TColor BackColor = 0;
  TColor TickColor1 = 0;
  TColor TickColor2 = 0;
  TColor TextColor1 = 0;
  TColor TextColor2 = 0;
  TColor LabelColor = 0;
  TColor LabelHoverColor = 0;
  friend bool operator==(const StyleColors&, const StyleColors&) = default;
};

struct TStyle {
  std::string Name;
  StyleColors Colors;
};

// The four built-in styles, in their fixed order: the index is a style's identity (settings
// value, menu tag, distance of its menu item from the first style item).
std::vector<TStyle> BuiltInStyles();

// The style shown for an index. A hand-edited settings file can hold any index; one outside
// the table shows the first style rather than reading past the table's end.
const TStyle& StyleForIndex(const std::vector<TStyle>& styles, int32_t index);
bool IsStyleIndexInTable(const std::vector<TStyle>& styles, int32_t index);

std::string StyleMenuCaption(const TStyle& style);  // "<Name> Style"

// The style index after the "next style" key: one up, back to 0 past `lastIndex`.
int32_t NextStyleIndex(int32_t current, int32_t lastIndex);

}  // namespace core
