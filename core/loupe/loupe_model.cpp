/*
 * Decides when the loupe shows and keeps its picture current. Changes to the on switch, the ruler
 * or the menu go through Follow, which starts or stops pointer tracking and the clock together.
 * While following, pointer moves and clock ticks go to Look, which captures the pixels and calls
 * Show if the place or pixels changed; Pace then sets the clock's speed. ReadSettings only loads
 * values, so Start must come after it to make them take effect.
 */
#include "core/loupe/loupe_model.h"

#include <stdexcept>
#include <utility>

#include "core/settings/settings.h"

namespace core {

bool ReadLoupe(const IniDocument& doc) {
  return ReadSettingsInteger(doc, kLoupeKey, 0) == 1;
}

void WriteLoupe(IniDocument& doc, bool shown) {
  doc.Write(kSettingsSection, kLoupeKey, shown ? "1" : "0");
}

int32_t ReadLoupeZoom(const IniDocument& doc) {
  return LoupeZoomOrDefault(ReadSettingsInteger(doc, kLoupeZoomKey, kDefaultLoupeZoom));
}

void WriteLoupeZoom(IniDocument& doc, int32_t zoom) {
  doc.Write(kSettingsSection, kLoupeZoomKey, std::to_string(zoom));
}

LoupeModel::LoupeModel(LoupeWindow& window, Screen& screen, Timers& timers, const LoupeHost& host)
    : window_(window), screen_(screen), timers_(timers), host_(host) {}

void LoupeModel::ReadSettings(const IniDocument& doc) {
  on_.Load(ReadLoupe(doc));
  zoom_.Load(ReadLoupeZoom(doc));
}

void LoupeModel::Start() {
  Follow(Showing());
}

void LoupeModel::WriteSettings(IniDocument& doc) const {
  // Untouched values are not written, which leaves their keys in `doc` as they were.
  if (on_.touched()) WriteLoupe(doc, *on_);
  if (zoom_.touched()) WriteLoupeZoom(doc, *zoom_);
}

void LoupeModel::SetOn(bool on) {
  const bool was = *on_;
  on_.Set(on);
  if (on != was) Follow(Showing());
}

void LoupeModel::ZoomBy(int32_t steps) {
  if (!*on_ || steps == 0) return;
  // Only the sign of `steps` counts: 3 moves one step, just as 1 does.
  const int32_t zoom = steps > 0 ? ZoomIn(*zoom_) : ZoomOut(*zoom_);
  const bool changed = zoom != *zoom_;
  zoom_.Set(zoom);
  if (changed && shownAt_) Look(*shownAt_, true);
}

void LoupeModel::RulerShown(bool shown) {
  if (shown == rulerShown_) return;
  rulerShown_ = shown;
  Follow(Showing());
}

void LoupeModel::MenuOpen(bool open) {
  if (open == menuOpen_) return;
  menuOpen_ = open;
  Follow(Showing());
}

void LoupeModel::PointerMoved(Point screen) {
  // Changes on the screen under a resting pointer are left to Refresh.
  if (!following_ || shownAt_ == screen) return;
  Pace(Look(screen, false));
}

void LoupeModel::Refresh() {
  if (!following_) return;
  // The count drops only while a note stands. The look that brings it to 0 is forced, since the
  // strip must return to the colour even if the pixels are the same.
  const bool noteEnds = noteRefreshes_ > 0 && --noteRefreshes_ == 0;
  if (noteEnds) note_.clear();
  Pace(Look(screen_.PointerPosition(), noteEnds));
}

void LoupeModel::RulerChanged() {
  // Forced, because the place along the ruler can change while the pixels do not.
  if (following_) Look(screen_.PointerPosition(), true);
}

void LoupeModel::CopyColor() {
  if (!following_) return;
  // Brings `pointed_` up to date before it is copied; afterwards `shownAt_` surely holds a point,
  // which the Show below relies on.
  Look(screen_.PointerPosition(), false);
  screen_.CopyText(ColorText(pointed_));
  note_ = "Copied " + ColorText(pointed_);
  noteRefreshes_ = kLoupeNoteRefreshes;
  // The note is counted in clock ticks, so the quick pace must be back: 15 ticks last 1.5 seconds
  // at 100 ms, but 3.75 at 250 ms.
  Pace(true);
  Show(*shownAt_, shownSource_);
}

std::optional<Rgb> LoupeModel::PointedColor() const {
  if (!shownAt_) return std::nullopt;
  return pointed_;
}

// Starts or stops following the pointer: the window tracks it, and the clock runs, only while
// the loupe shows. A loupe that cannot follow the pointer would show a stale picture: it turns
// itself off.
void LoupeModel::Follow(bool follow) {
  if (follow == following_) return;
  // Throws before `following_` or the clock changes, so the model stays consistently stopped. A
  // failure to stop tracking is ignored.
  if (!window_.TrackPointer(follow) && follow) {
    on_.Load(false);
    throw std::runtime_error(std::string(kLoupeCannotFollow));
  }
  following_ = follow;
  // Must go with the quick interval set next: Pace takes a count at the limit to mean that the
  // slow clock is running.
  quietLooks_ = 0;
  timers_.SetTimer(TimerId::kLoupeRefresh, follow ? kLoupeRefreshMs : 0);
  if (follow) {
    Look(screen_.PointerPosition(), true);
  } else {
    // Without a shown point PointedColor gives nothing, and the next start begins without an old
    // note.
    shownAt_.reset();
    shownSource_ = {};
    note_.clear();
    noteRefreshes_ = 0;
    window_.HideLoupe();
  }
}

// Reads the screen around `screen` and shows it, unless it shows that very picture there
// already (`always`: whatever else changed, the strip, the zoom).
bool LoupeModel::Look(Point screen, bool always) {
  PixelImage source = Capture(LoupeSource(screen, *zoom_));
  if (!always && shownAt_ == screen && source == shownSource_) return false;
  Show(screen, source);
  // Moved only after Show has read it.
  shownSource_ = std::move(source);
  return true;
}

// At rest the loupe looks less often; anything new, or a note that counts the looks, brings
// the quick pace back.
void LoupeModel::Pace(bool changed) {
  if (changed || noteRefreshes_ > 0) {
    // The timer is set again only when leaving the slow pace, so steady changes do not keep
    // restarting it.
    if (quietLooks_ >= kLoupeLooksBeforeRest) {
      timers_.SetTimer(TimerId::kLoupeRefresh, kLoupeRefreshMs);
    }
    quietLooks_ = 0;
  } else if (++quietLooks_ == kLoupeLooksBeforeRest) {
    timers_.SetTimer(TimerId::kLoupeRefresh, kLoupeRestRefreshMs);
  }
}

void LoupeModel::Show(Point screen, const PixelImage& source) {
  pointed_ = source.At(source.width / 2, source.height / 2);
  shownAt_ = screen;
  const LoupeStrip strip{std::to_string(screen.x) + ", " + std::to_string(screen.y) + "   " +
                             host_.PlaceAlongRuler(screen),
                         note_.empty() ? ColorText(pointed_) : note_, pointed_};
  window_.ShowLoupe(LoupePlace(screen, *zoom_, screen_.MonitorAt(screen), screen_.PointerSize(),
                               host_.RulerOnScreen()),
                    MagnifiedLoupe(source, *zoom_), strip);
}

// The screen's pixels in `area`; what lies off the desktop, or cannot be read, is kLoupeNothing.
PixelImage LoupeModel::Capture(const Rect& area) {
  PixelImage image;
  image.width = area.Width();
  image.height = area.Height();
  // Filled first, so the early returns and the parts off the desktop need no further work.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, kLoupeNothing);
  const Rect readable = Intersect(area, screen_.DesktopBounds());
  if (readable.IsEmpty()) return image;
  const PixelImage read = screen_.CaptureScreen(readable);
  // A capture of the wrong size counts as unreadable; copying it could run past either image.
  if (read.width != readable.Width() || read.height != readable.Height() ||
      read.pixels.size() != static_cast<size_t>(read.width) * read.height) {
    return image;
  }
  for (int32_t y = 0; y < read.height; ++y) {
    for (int32_t x = 0; x < read.width; ++x) {
      // Shifts from the readable part to the whole area: with area.left at -20 and a desktop
      // starting at 0, column 0 read lands in column 20.
      image.pixels[static_cast<size_t>(y + readable.top - area.top) * image.width + x +
                   readable.left - area.left] = read.At(x, y);
    }
  }
  return image;
}

}  // namespace core
