#pragma once
// Pixels that GDI draws on and the program reads and writes directly: a 32-bit top-down DIB
// section selected into a memory DC of its own. Each pixel is a 32-bit 0x00RRGGBB, as
// core::PixelImage keeps them (GDI stores blue in the lowest byte).

#include <cstdint>

#include "win32/ui/handles.h"

namespace ui {

using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectDeleter>;

class DibSurface {
 public:
  // An invalid surface (no DC, no pixels) where GDI cannot make one of this size.
  DibSurface(int32_t width, int32_t height);
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;

  bool Valid() const { return bits_ != nullptr; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  HDC Dc() const { return dc_.get(); }
  // Row by row, Width() to a row; read them after GdiFlush once GDI has drawn.
  uint32_t* Pixels() { return bits_; }
  const uint32_t* Pixels() const { return bits_; }

 private:
  static HBITMAP Create(int32_t width, int32_t height, void** bits);

  int32_t width_, height_;
  void* raw_ = nullptr;
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  SelectedObject selected_;  // put back before the bitmap and the DC go
  uint32_t* bits_;
};

}  // namespace ui
