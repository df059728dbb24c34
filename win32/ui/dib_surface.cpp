/*
 * Makes a 32-bit bitmap whose pixel memory is shared by GDI and the program, and selects it into
 * its own DC.
 */
#include "win32/ui/dib_surface.h"

namespace ui {

HBITMAP DibSurface::Create(int32_t width, int32_t height, void** bits) {
  *bits = nullptr;
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (!bitmap) *bits = nullptr;
  return bitmap;
}

// The member order matters: raw_ gets its null before Create fills it in, and bits_ reads it last,
// staying null if the DC or the bitmap failed.
DibSurface::DibSurface(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(Create(width, height, &raw_)),
      selected_(dc_.get(), bitmap_.get()),
      bits_(dc_ && bitmap_ ? static_cast<uint32_t*>(raw_) : nullptr) {}

}  // namespace ui
