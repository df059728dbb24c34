#pragma once
// A font as the forms describe it: face, character height (negative: without the internal
// leading, as the VCL stores it), character set, underline and colour.

#include <memory>
#include <string>

#include "win32/ui/handles.h"

namespace ui {

struct FontSpec {
  std::wstring face = L"Tahoma";
  int height = -9;
  BYTE charset = DEFAULT_CHARSET;
  bool underline = false;
  core::TColor color = core::clBlack;
};

// Creates the GDI font for `font` on a screen of `dpi` pixels per inch (its height is given
// for 96).
UniqueFont CreateFontFor(const FontSpec& font, int dpi = 96);

// The same font, shared: controls with equal fonts hold one GDI font between them, which lives
// as long as one of them uses it. The colour is not part of a GDI font.
using SharedFont = std::shared_ptr<const UniqueFont>;
SharedFont SharedFontFor(const FontSpec& font, int dpi = 96);

}  // namespace ui
