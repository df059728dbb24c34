/*
 * Turns a FontSpec into a GDI font scaled to a dpi, for one owner or shared among callers whose
 * specs match.
 */
#include "ui/font.h"

#include <map>
#include <tuple>

namespace ui {

UniqueFont CreateFontFor(const FontSpec& spec, int dpi) {
  const int height = MulDiv(spec.height, dpi, 96);
  return UniqueFont(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, spec.underline, FALSE,
                                spec.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.face.c_str()));
}

SharedFont SharedFontFor(const FontSpec& spec, int dpi) {
  using Key = std::tuple<std::wstring, int, BYTE, bool, int>;
  // Entries are weak, so a font goes with its last holder and is made anew on request. Colour, not
  // part of a font, stays out.
  static std::map<Key, std::weak_ptr<const UniqueFont>> cache;
  const Key key{spec.face, spec.height, spec.charset, spec.underline, dpi};
  if (SharedFont font = cache[key].lock()) return font;
  auto font = std::make_shared<const UniqueFont>(CreateFontFor(spec, dpi));
  cache[key] = font;
  return font;
}

}  // namespace ui
