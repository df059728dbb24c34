#pragma once
// The loupe's behaviour: on and off, its zoom, following the pointer, what it shows and where,
// the colour it copies, and its two settings keys. The ruler's model owns one and hands it the
// keys, the menu item and the wheel; the window system's part is a LoupeWindow.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/geometry.h"
#include "core/loupe/loupe.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings_part.h"
#include "core/settings/touched.h"

namespace core {

class LoupeWindow {
 public:
  virtual ~LoupeWindow() = default;
  // Starts or stops telling the model of every pointer move anywhere on the screen
  // (`RulerModel::LoupePointerMoved`, screen coordinates in device pixels). While stopped,
  // nothing of it runs: no hook, no timer. False when the moves cannot be heard.
  virtual bool TrackPointer(bool on) = 0;
  // Where the pointer is now, in screen coordinates.
  virtual Point PointerPosition() const = 0;
  // The whole rectangle of the monitor that holds a point, or of the nearest one.
  virtual Rect MonitorAt(Point point) const = 0;
  // The rectangle that holds every monitor: what the screen can be read in.
  virtual Rect DesktopBounds() const = 0;
  // How far the pointer's shape reaches right of and below its hot spot, in device pixels.
  virtual int32_t PointerSize() const = 0;
  // The screen's pixels in `area` (inside DesktopBounds), as they are shown now; an empty
  // image when they cannot be read.
  virtual PixelImage CaptureScreen(const Rect& area) = 0;
  // Shows the loupe at `bounds` (screen coordinates), above every other window, with this
  // picture and strip over its bottom (PaintLoupeStrip); or hides it.
  virtual void ShowLoupe(const Rect& bounds, const PixelImage& picture,
                         const LoupeStrip& strip) = 0;
  virtual void HideLoupe() = 0;
  // Puts text on the clipboard.
  virtual void CopyText(const std::string& text) = 0;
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

class LoupeModel : public SettingsPart {
 public:
  // `placeAlongRuler` tells a screen point's place along the ruler, in the ruler's unit.
  LoupeModel(LoupeWindow& window, std::function<std::string(Point)> placeAlongRuler);

  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument& doc) const override;
  // Shows the loupe when the settings turned it on.
  void Start();

  bool On() const { return *on_; }
  int32_t Zoom() const { return *zoom_; }
  // The loupe shows while it is on and the ruler is shown.
  bool Showing() const { return *on_ && rulerShown_; }

  // Fails with kLoupeCannotFollow, the loupe off, where the pointer cannot be followed.
  void SetOn(bool on);
  // Steps of the zoom: positive in, negative out. Nothing while the loupe is off.
  void ZoomBy(int32_t steps);
  // The ruler was shown or hidden: the loupe with it.
  void RulerShown(bool shown);
  // The pointer moved (screen coordinates). A move within the pixel it was on shows nothing new.
  void PointerMoved(Point screen);
  // Copies the colour of the pixel under the pointer ("#RRGGBB"); nothing while the loupe is
  // not showing.
  void CopyColor();
  // The colour the loupe shows under the pointer, while it shows.
  std::optional<Rgb> PointedColor() const;

 private:
  void Follow(bool follow);
  void Update(Point screen);
  PixelImage Capture(const Rect& area);

  LoupeWindow& window_;
  std::function<std::string(Point)> placeAlongRuler_;
  Touched<bool> on_{false};
  Touched<int32_t> zoom_{kDefaultLoupeZoom};
  bool rulerShown_ = true;
  bool following_ = false;
  std::optional<Point> shownAt_;  // the pixel the loupe shows, while it shows
  Rgb pointed_ = 0;
};

}  // namespace core
