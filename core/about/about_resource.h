#pragma once
// The About window as it is loaded: its caption, size, colours and the seventeen labels with
// their places (for a screen of 96 pixels per inch), fonts and texts. Every front-end builds
// its About window from these; the faces of the fonts are the front-end's own.

#include <cstdint>

#include "core/about/maker.h"
#include "core/base/color.h"
#include "core/base/geometry.h"

namespace core {

inline constexpr const char* kAboutCaption = "About Spanlet";
constexpr Size kAboutClient{415, 444};
constexpr TColor kAboutColor = clWhite;
// The window's font is 13 pixels high (without its internal leading), the title's 24.
constexpr int32_t kAboutFontHeight = 13;
constexpr int32_t kAboutTitleFontHeight = 24;
constexpr TColor kAboutTextColor = static_cast<TColor>(0x80000008);  // the system's window text
constexpr TColor kAboutLinkColor = 12615680;                         // red 0, green 128, blue 192

enum class AboutFont : uint8_t { kWindow, kTitle, kLink };

// What the two link labels open: the web site, and a new mail to the maker.
inline constexpr const char* kAboutWebLink = SPANLET_MAKER_WEB;
inline constexpr const char* kAboutMailLink = "mailto:" SPANLET_MAKER_EMAIL;

struct AboutLabel {
  Point place;
  AboutFont font;
  const char* caption;
  const char* link = nullptr;  // what a click opens, for a link label
};

// Label1 .. Label17, in their numbering.
inline constexpr AboutLabel kAboutLabels[17] = {
    {{32, 16}, AboutFont::kTitle, "Spanlet"},
    {{32, 51}, AboutFont::kWindow, "Simple, Professional and Smart Ruler"},
    {{32, 200}, AboutFont::kWindow, "Use Arrow Buttons or Mouse to move."},
    {{32, 75}, AboutFont::kWindow, "Just FREE."},
    {{32, 99}, AboutFont::kWindow, "Developer"},
    {{104, 147}, AboutFont::kLink, SPANLET_MAKER_EMAIL, kAboutMailLink},
    {{104, 99}, AboutFont::kWindow, SPANLET_MAKER_NAME},
    {{104, 123}, AboutFont::kLink, SPANLET_MAKER_WEB, kAboutWebLink},
    {{32, 272}, AboutFont::kWindow, "Space or (F) to flip dirctions."},
    {{32, 224}, AboutFont::kWindow, "Press CTRL + Arrows to move fast."},
    {{32, 296}, AboutFont::kWindow, "(S) to flip styles."},
    {{32, 320}, AboutFont::kWindow, "(T) to move to top."},
    {{32, 344}, AboutFont::kWindow, "(B) to move to bottom."},
    {{32, 368}, AboutFont::kWindow, "(L) to move to left."},
    {{32, 392}, AboutFont::kWindow, "(R) to move to right."},
    {{32, 248}, AboutFont::kWindow, "Press SHIFT + Arrows to resize ruler, CTRL to resize faster."},
    {{126, 27}, AboutFont::kWindow, "Version 0.5"},
};

// The Ok button: its caption and place; it keeps 8 pixels from the right and bottom edges.
inline constexpr const char* kAboutButtonCaption = "Ok";
constexpr Rect kAboutButton{332, 411, 407, 436};

}  // namespace core
