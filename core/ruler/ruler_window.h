#pragma once
// What the ruler's model needs of the window it drives. Each front-end implements this over its
// window system; the model decides, the window only does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/canvas.h"
#include "core/base/color.h"
#include "core/base/geometry.h"
#include "core/base/timers.h"
#include "core/look/look_part.h"
#include "core/measure/measure_part.h"
#include "core/measure/units.h"
#include "core/overlay/overlay_part.h"
#include "core/ruler/control.h"
#include "core/ruler/ruler_controls.h"
#include "core/shortcuts/shortcuts_part.h"

namespace core {

// The edge that the window system's interactive resize moves.
enum class ResizeEdge : uint8_t { kRight, kBottom };

// A whole file as read. A file that is not there is told apart from one that is there but
// cannot be read (a folder of that name, locked by another program, no rights).
struct FileBytes {
  enum class Status : uint8_t { kRead, kMissing, kUnreadable };
  Status status = Status::kMissing;
  std::string bytes;  // empty unless read
};

// Beside what the ruler itself needs, the window carries out what its parts need of the window
// system (each part says so in its own header). The loupe has a window of its own
// (core/loupe/loupe_model.h).
class RulerWindow : public LookWindow,
                    public MeasureWindow,
                    public OverlayWindow,
                    public ShortcutWindow,
                    public Timers {
 public:
  virtual ~RulerWindow() = default;

  // --- Place and size, in screen pixels (device pixels, whatever the screen's scale).
  // The window's real rectangle; it has no frame, so its size is also its client size.
  virtual Rect Bounds() const = 0;
  // Moves and sizes the window at once (a negative size counts as 0); `Bounds` then gives what
  // the window system granted. When the size changes, the window calls the model's
  // `Resized` before this returns (or, where the window system defers it, before the window
  // is next shown).
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  // The work area (the screen without the taskbar and other docked bars) of the monitor that
  // holds most of the ruler, or the nearest one when it is on none.
  virtual Rect RulerWorkArea() const = 0;
  // The work area of the primary monitor.
  virtual Rect PrimaryWorkArea() const = 0;
  // The whole rectangle of the monitor that holds most of the ruler, or of the nearest one when
  // it is on none.
  virtual Rect RulerMonitor() const = 0;
  // The window system's own interactive move (the window follows the pointer until the left
  // button is released) and resize from one edge. They may return only when it has ended.
  virtual void StartMove() = 0;
  virtual void StartResize(ResizeEdge edge) = 0;

  // --- Painting.
  // Paints now whatever is marked, through the model's `Paint`.
  virtual void Repaint() = 0;
  // The model's menu (`RulerModel::Menu`) changed its check marks or entries. A window that
  // builds its menu each time it opens can ignore this.
  virtual void MenuChanged() {}

  // --- Showing and hiding.
  // Visible, in front and active.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Adds or removes the notification-area icon; false when the system refuses. A click on the
  // icon (the left button pressed and released on it) calls the model's `ShowFromTray`; a
  // double click counts as a click, since a click soon after the last one, on the icon that is
  // back where it was, comes as one.
  virtual bool SetTrayIconVisible(bool visible) = 0;
  // Shows the About window, or brings it to the front when it is open. The first time it is
  // shown it stands centred in `firstArea` (`CentredIn`, core/ruler/placement.h), its frame
  // included; every later time where it was left.
  virtual void ShowAbout(const Rect& firstArea) = 0;
  // Asks the window to close, as a close request from the window system would: the window
  // calls the model's `CloseRequested` and closes only if that succeeds.
  virtual void Close() = 0;
  // The error box: `text` as given, the program's title as caption, an error icon, OK.
  virtual void ShowErrorBox(const std::string& text) = 0;

  // --- The settings file (its place is the front-end's choice).
  // The settings file's full name as the user knows it, for messages.
  virtual std::string SettingsFileName() const = 0;
  virtual FileBytes ReadSettingsFile() = 0;
  // Puts `bytes` in place of the settings file in one step, so that at every moment the file
  // holds its old bytes or the new ones: they are written to "<file>.tmp" beside it (a name of
  // its own where that one is taken), made durable, given the old file's permissions, and
  // renamed over the file. A file the user made read-only is left alone. Only where the file
  // cannot be replaced so (the folder takes no new file, say) is a file that exists written in
  // place, rather than fail every save. False when it could not be done.
  virtual bool ReplaceSettingsFile(std::string_view bytes) = 0;
};

}  // namespace core
