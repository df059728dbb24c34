#include "core/look/style.h"

namespace core {

std::vector<TStyle> BuiltInStyles() {
  return {
      // Name, then BackColor, TickColor1, TickColor2, TextColor1, TextColor2, LabelColor and
      // LabelHoverColor.
      {"Default", {clNone, 0x00C0C0C0, 0x00FFFFFF, 0x00C0C0C0, 0x00FFFFFF, 0x00FFFFFF, 0x00F0CAA6}},
      {"Office 2007",
       {0x00F0CAA6, 0x00A00000, 0x00FFFFFF, 0x00A00000, 0x00FF8000, 0x00FFFFFF, 0x00A00000}},
      {"Gray",
       {0x00808080, 0x00FFFFFF, 0x00FFFFFF, 0x00DBDBDB, 0x00F4F4F4, 0x00DBDBDB, 0x00FFFFFF}},
      {"Orange",
       {0x000069D2, 0x0042A0FF, 0x00FFFFFF, 0x00A00000, 0x00FF8000, 0x00000000, 0x00000000}},
  };
}

bool IsStyleIndexInTable(const std::vector<TStyle>& styles, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < styles.size();
}

const TStyle& StyleForIndex(const std::vector<TStyle>& styles, int32_t index) {
  return IsStyleIndexInTable(styles, index) ? styles[static_cast<size_t>(index)] : styles.front();
}

std::string StyleMenuCaption(const TStyle& style) {
  return style.Name + " Style";
}

int32_t NextStyleIndex(int32_t current, int32_t lastIndex) {
  // A negative index only comes from a hand-edited settings file. Stepping it by one would
  // stay outside the table (-5 -> -4), so the key starts the cycle over at the first style,
  // as it does past the last one. Comparing before adding also keeps INT32_MAX from overflowing.
  if (current < 0 || current >= lastIndex) return 0;
  return current + 1;
}

}  // namespace core
