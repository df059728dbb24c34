#pragma once
// The one place the Windows headers come in, with the settings the program is built with.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// Needs <windows.h> before it.
#include <shellapi.h>
// The drawing surface has a TextOut of its own; the ANSI/wide switch macro would rename it.
#undef TextOut

#include <string>
#include <string_view>

#include "core/base/color.h"

namespace ui {

// Text inside the program is UTF-8; the window system gets UTF-16.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// A colour as GDI draws it; system colour references are looked up live.
COLORREF ToColorRef(core::TColor color);

}  // namespace ui
