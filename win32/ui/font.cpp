/*
 * Turns a FontSpec into a GDI font, either owned by the caller or shared through a cache.
 */
#include "win32/ui/font.h"

#include <map>
#include <tuple>

namespace ui {

UniqueFont CreateFontFor(const FontSpec& font, int dpi) {
  // MulDiv rounds to nearest and keeps the sign: -13 at 168 dpi is -22.75, so -23.
  const int height = MulDiv(font.height, dpi, 96);
  return UniqueFont(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, font.underline, FALSE,
                                font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.face.c_str()));
}

SharedFont SharedFontFor(const FontSpec& font, int dpi) {
  using Key = std::tuple<std::wstring, int, BYTE, bool, int>;
  // Weak entries do not keep fonts alive; an expired one is made anew and replaced.
  static std::map<Key, std::weak_ptr<const UniqueFont>> cache;
  const Key key{font.face, font.height, font.charset, font.underline, dpi};
  if (SharedFont shared = cache[key].lock()) return shared;
  auto shared = std::make_shared<const UniqueFont>(CreateFontFor(font, dpi));
  cache[key] = shared;
  return shared;
}

}  // namespace ui
