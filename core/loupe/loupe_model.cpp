#include "core/loupe/loupe_model.h"

#include <utility>

#include "core/settings/settings.h"

namespace core {

LoupeModel::LoupeModel(LoupeWindow& window, std::function<std::string(Point)> placeAlongRuler)
    : window_(window), placeAlongRuler_(std::move(placeAlongRuler)) {}

void LoupeModel::ReadSettings(const IniDocument& doc) {
  on_ = ReadLoupe(doc);
  zoom_ = ReadLoupeZoom(doc);
}

void LoupeModel::Start() {
  Follow(Showing());
}

void LoupeModel::WriteSettings(IniDocument& doc) const {
  if (onTouched_) WriteLoupe(doc, on_);
  if (zoomTouched_) WriteLoupeZoom(doc, zoom_);
}

void LoupeModel::SetOn(bool on) {
  onTouched_ = true;
  if (on == on_) return;
  on_ = on;
  Follow(Showing());
}

void LoupeModel::ZoomBy(int32_t steps) {
  if (!on_ || steps == 0) return;
  const int32_t zoom = steps > 0 ? ZoomIn(zoom_) : ZoomOut(zoom_);
  zoomTouched_ = true;
  if (zoom == zoom_) return;
  zoom_ = zoom;
  if (shownAt_) Update(*shownAt_);
}

void LoupeModel::RulerShown(bool shown) {
  if (shown == rulerShown_) return;
  rulerShown_ = shown;
  Follow(Showing());
}

void LoupeModel::PointerMoved(Point screen) {
  if (!following_ || shownAt_ == screen) return;
  Update(screen);
}

void LoupeModel::CopyColor() {
  if (shownAt_) window_.CopyText(ColorText(pointed_));
}

std::optional<Rgb> LoupeModel::PointedColor() const {
  if (!shownAt_) return std::nullopt;
  return pointed_;
}

// Starts or stops following the pointer: the window tracks it only while the loupe shows.
void LoupeModel::Follow(bool follow) {
  if (follow == following_) return;
  following_ = follow;
  window_.TrackPointer(follow);
  if (follow) {
    Update(window_.PointerPosition());
  } else {
    shownAt_.reset();
    window_.HideLoupe();
  }
}

void LoupeModel::Update(Point screen) {
  const PixelImage source = Capture(LoupeSource(screen, zoom_));
  pointed_ = source.At(source.width / 2, source.height / 2);
  shownAt_ = screen;
  const LoupeStrip strip{
      std::to_string(screen.x) + ", " + std::to_string(screen.y) + "   " + placeAlongRuler_(screen),
      ColorText(pointed_), pointed_};
  window_.ShowLoupe(LoupePlace(screen, zoom_, window_.MonitorAt(screen), window_.PointerSize()),
                    MagnifiedLoupe(source, zoom_), strip);
}

// The screen's pixels in `area`; what lies off the desktop, or cannot be read, is kLoupeNothing.
PixelImage LoupeModel::Capture(const Rect& area) {
  PixelImage image;
  image.width = area.Width();
  image.height = area.Height();
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, kLoupeNothing);
  const Rect readable = Intersect(area, window_.DesktopBounds());
  if (readable.IsEmpty()) return image;
  const PixelImage read = window_.CaptureScreen(readable);
  if (read.width != readable.Width() || read.height != readable.Height() ||
      read.pixels.size() != static_cast<size_t>(read.width) * read.height) {
    return image;
  }
  for (int32_t y = 0; y < read.height; ++y) {
    for (int32_t x = 0; x < read.width; ++x) {
      image.pixels[static_cast<size_t>(y + readable.top - area.top) * image.width + x +
                   readable.left - area.left] = read.At(x, y);
    }
  }
  return image;
}

}  // namespace core
