#include "ui/font.h"

namespace ui {

UniqueFont CreateFontFor(const FontSpec& spec, int dpi) {
  const int height = MulDiv(spec.height, dpi, 96);
  return UniqueFont(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, spec.underline, FALSE,
                                spec.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.face.c_str()));
}

}  // namespace ui
