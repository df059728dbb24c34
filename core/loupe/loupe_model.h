#pragma once
// The loupe's behaviour: on and off, its zoom, following the pointer, what it shows and where,
// the colour it copies, and its two settings keys. The ruler's model owns one and hands it the
// keys, the menu item, the wheel and its clock; the window system's part is a LoupeWindow, and
// the screen it reads a Screen (core/base/screen.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/geometry.h"
#include "core/base/pixel_image.h"
#include "core/base/screen.h"
#include "core/base/timers.h"
#include "core/loupe/loupe.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings_part.h"
#include "core/settings/touched.h"

namespace core {

class LoupeWindow {
 public:
  virtual ~LoupeWindow() = default;
  // Starts or stops telling the model of every pointer move anywhere on the screen
  // (`RulerModel::LoupePointerMoved`, screen coordinates in device pixels), as soon as the
  // system tells of it. While stopped, nothing of it runs: no hook. False when the moves cannot
  // be heard.
  virtual bool TrackPointer(bool on) = 0;
  // Shows the loupe at `bounds` (screen coordinates), above every other window, with this
  // picture and strip over its bottom (PaintLoupeStrip); or hides it.
  virtual void ShowLoupe(const Rect& bounds, const PixelImage& picture,
                         const LoupeStrip& strip) = 0;
  virtual void HideLoupe() = 0;
};

// What the loupe needs of the ruler it belongs to.
class LoupeHost {
 public:
  // A point's place along the ruler, in the ruler's unit.
  virtual std::string PlaceAlongRuler(Point screen) const = 0;
  // Where the ruler stands, while it is shown.
  virtual std::optional<RulerArea> RulerOnScreen() const = 0;

 protected:
  ~LoupeHost() = default;
};

// The keys in [Global]: the loupe shown for 1 only; its zoom one of its steps, else the default.
inline constexpr std::string_view kLoupeKey = "Loupe";
inline constexpr std::string_view kLoupeZoomKey = "LoupeZoom";
bool ReadLoupe(const IniDocument& doc);
void WriteLoupe(IniDocument& doc, bool shown);
int32_t ReadLoupeZoom(const IniDocument& doc);
void WriteLoupeZoom(IniDocument& doc, int32_t zoom);

// What the loupe says when the window system cannot tell it where the pointer goes; it is then
// off again.
inline constexpr std::string_view kLoupeCannotFollow = "The loupe cannot follow the pointer";
// While it shows, the loupe looks again this often, so that its picture follows a pointer that
// a program moved and a screen that changed: ten times a second.
inline constexpr int32_t kLoupeRefreshMs = 100;
// When that many looks in a row found nothing new (a second), it looks less often, until the
// pointer or the screen changes again: a changed screen still shows within a quarter second.
inline constexpr int32_t kLoupeLooksBeforeRest = 10;
inline constexpr int32_t kLoupeRestRefreshMs = 250;
// A note in its strip ("Copied #1A2B3C") stands for this many of those looks: 1.5 seconds.
inline constexpr int32_t kLoupeNoteRefreshes = 15;

class LoupeModel : public SettingsPart {
 public:
  LoupeModel(LoupeWindow& window, Screen& screen, Timers& timers, const LoupeHost& host);

  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument& doc) const override;
  // Shows the loupe when the settings turned it on.
  void Start();

  bool On() const { return *on_; }
  int32_t Zoom() const { return *zoom_; }
  // The loupe shows while it is on, the ruler is shown and its menu is not open.
  bool Showing() const { return *on_ && rulerShown_ && !menuOpen_; }

  // Fails with kLoupeCannotFollow, the loupe off, where the pointer cannot be followed.
  void SetOn(bool on);
  // Steps of the zoom: positive in, negative out. Nothing while the loupe is off.
  void ZoomBy(int32_t steps);
  // The ruler was shown or hidden: the loupe with it.
  void RulerShown(bool shown);
  // The ruler's menu opened or closed: the loupe keeps off it meanwhile.
  void MenuOpen(bool open);
  // The pointer moved (screen coordinates). A move within the pixel it was on shows nothing new.
  void PointerMoved(Point screen);
  // The loupe's clock: it looks where the pointer is and what the screen shows there, and shows
  // it where anything changed.
  void Refresh();
  // The ruler moved or changed: the pointer's place along it is told anew.
  void RulerChanged();
  // Copies the colour of the pixel under the pointer now ("#RRGGBB") and says so in the strip;
  // nothing while the loupe is not showing.
  void CopyColor();
  // The colour the loupe shows under the pointer, while it shows.
  std::optional<Rgb> PointedColor() const;

 private:
  void Follow(bool follow);
  // Whether it showed anything new.
  bool Look(Point screen, bool always);
  // The clock's pace after a look that showed something new, or nothing.
  void Pace(bool changed);
  void Show(Point screen, const PixelImage& source);
  PixelImage Capture(const Rect& area);

  LoupeWindow& window_;
  Screen& screen_;
  Timers& timers_;
  const LoupeHost& host_;
  Touched<bool> on_{false};
  Touched<int32_t> zoom_{kDefaultLoupeZoom};
  bool rulerShown_ = true;
  bool menuOpen_ = false;
  bool following_ = false;
  std::optional<Point> shownAt_;  // the pixel the loupe shows, while it shows
  PixelImage shownSource_;        // the screen's pixels it showed there
  Rgb pointed_ = 0;
  std::string note_;  // said in the strip for a while
  int32_t noteRefreshes_ = 0;
  int32_t quietLooks_ = 0;  // looks in a row that found nothing new
};

}  // namespace core
