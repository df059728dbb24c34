#pragma once
// The measure tool: a still picture of one monitor, shown full-screen pixel for pixel, over
// which beams from the pointer find the edges around it (spacing) and a drag draws a rectangle
// whose sides snap to edges (bounds). The front-end takes the picture, shows it in its window,
// hands on the pointer, the wheel and the keys, and paints what `Paint` draws over the picture;
// the model decides what is measured, said, kept, copied and repainted.
//
//   pointer moves, arrow keys (1 pixel, Ctrl 10)   the beams follow
//   wheel                                         the tolerance, in steps of 5, said meanwhile
//   click                                         copies the label's text, says "Copied"
//   drag                                          a rectangle; let go, its sides snap (not with
//                                                 Alt held); it stays until the pointer moves on
//   Shift with a click or at the end of a drag    keeps the measurement, up to 16
//   Ctrl+C                                        copies every kept one, one a line (none kept:
//                                                 the one shown)
//   Esc, right button, W                          closes the tool
//   1 to 4, Tab, a click on the bar of modes      spacing, bounds, line, angle
//
// In bounds mode a rectangle stands until the next press; in line and angle modes the pointer
// places points (core/measure_tool/figure_tool.h), and a click on the label copies it (Shift:
// keeps it), as a click anywhere does in spacing mode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "core/base/timers.h"
#include "core/measure_tool/figure_tool.h"
#include "core/measure_tool/measure_mode.h"
#include "core/measure_tool/measurement.h"
#include "core/measure_tool/mode_bar.h"
#include "core/measure_tool/picture.h"
#include "core/measure_tool/pointer_input.h"
#include "core/measure_tool/span_label.h"
#include "core/measure_tool/tolerance.h"
#include "core/menu/keys.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings_part.h"
#include "core/settings/touched.h"

namespace core {

// What the measure tool needs of its window, which shows the picture on its monitor.
class MeasureToolWindow {
 public:
  virtual ~MeasureToolWindow() = default;
  // Takes a still picture of `monitor` (screen coordinates) as the screen shows it now (the
  // ruler and the loupe are hidden by then) and shows it full-screen there, frameless, above
  // every window, pixel for pixel, in front and active. Returns a view of the picture's pixels,
  // held until `CloseTool`; an empty one, with why in `why`, where no picture can be had (and
  // then shows nothing).
  virtual PictureView ShowPictureOf(const Rect& monitor, std::string& why) = 0;
  // What the monitor that holds a point tells of itself (for its calibration).
  virtual MonitorFacts MonitorFactsAt(Point screen) const = 0;
  // Marks an area (picture coordinates) to be painted again: the picture, then `Paint`.
  virtual void Invalidate(const Rect& area) = 0;
  // The size a text takes in the font the labels are written in.
  virtual Size TextSize(std::string_view text) = 0;
  // ... and in the smaller size (Canvas::SetSmallText).
  virtual Size SmallTextSize(std::string_view text) = 0;
  // Puts the pointer at this point of the screen (the arrow keys move it).
  virtual void MovePointer(Point screen) = 0;
  virtual void CopyText(const std::string& text) = 0;
  // Closes the window. The model holds no pixels of the picture from then on.
  virtual void CloseTool() = 0;
};

// One thing the user did in the tool's window, as the window hands it on (picture coordinates).
struct MeasureToolEvent {
  enum class Kind : uint8_t {
    kPointerMoved,  // with `pointer`'s modifiers
    kWheel,         // `notches`, away from the user positive
    kLeftPressed,
    kLeftReleased,  // with `pointer`'s modifiers
    kRightPressed,
    kKeyDown,    // `key` with `keys`
    kCharacter,  // `character`, as typed
  };
  Kind kind = Kind::kPointerMoved;
  Point at{};
  int32_t notches = 0;
  PointerModifiers pointer{};
  Key key = Key::kOther;
  KeyModifiers keys{};
  char character = 0;
};

// How long a note stands beside the label, in milliseconds.
inline constexpr int32_t kMeasureNoteMs = 1500;
inline constexpr std::string_view kCopiedNote = "Copied";

class MeasureToolModel : public SettingsPart {
 public:
  MeasureToolModel(MeasureToolWindow& window, Timers& timers) : window_(window), timers_(timers) {}

  // The tolerance, "MeasureTolerance" in [Global] (core/measure_tool/tolerance.h), written
  // once the wheel changed it.
  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument& doc) const override;
  int32_t Tolerance() const { return *tolerance_; }
  // The mode the tool measures in, and opens in: "MeasureMode" in [Global]
  // (core/measure_tool/measure_mode.h), written once the user chose one.
  MeasureMode Mode() const { return *mode_; }
  // Chooses a mode (open or not): what was being drawn goes, what is kept stays.
  void ChooseMode(MeasureMode mode);

  // Opens on a picture of the monitor `monitor` (screen coordinates, the picture's size), its
  // pixels owned by the caller and left untouched until the tool closes; spans in `scale`; the
  // pointer at `pointer` on the screen. The window paints all of it first. An empty picture (a
  // capture that failed) opens nothing: the front-end says so rather than measure it.
  void Open(const PictureView& picture, const Rect& monitor, const SpanScale& scale, Point pointer);
  bool IsOpen() const { return phase_ != Phase::kClosed; }

  // One event of the window, handed to the input below.
  void Handle(const MeasureToolEvent& event);
  // Input, in picture coordinates (the window's, which shows it pixel for pixel).
  void PointerMoved(Point at, PointerModifiers modifiers = {});
  void WheelTurned(int32_t notches);
  void LeftPressed(Point at);
  void LeftReleased(Point at, PointerModifiers modifiers);
  void RightPressed();
  // Esc and the arrow keys.
  void KeyDown(Key key, KeyModifiers modifiers);
  // 'w' or 'W' closes; Ctrl+C ("\x03") copies.
  void CharacterTyped(char c);
  // TimerId::kMeasureNote.
  void TimerElapsed(TimerId id);
  void Close();

  // Draws over the picture what reaches `clip`: the kept measurements, the one being made, the
  // note.
  void Paint(Canvas& canvas, const Rect& clip) const;

  const std::optional<Measurement>& Current() const { return scene_.current; }
  const std::optional<MeasureNote>& Note() const { return scene_.note; }
  const KeptMeasurements& Kept() const { return kept_; }
  Point Pointer() const { return pointer_; }
  const ModeBar& Bar() const { return bar_; }

 private:
  // Spacing and bounds; line and angle are the figure's (core/measure_tool/figure_tool.h).
  enum class Phase : uint8_t { kClosed, kSpacing, kPressed, kDragging, kBounds };
  struct Scene {
    std::optional<Measurement> current;
    Rect bounds;  // the box that holds all of `current` (BoundsOf)
    std::optional<MeasureNote> note;
    friend bool operator==(const Scene& a, const Scene& b) {
      return a.current == b.current && a.note == b.note;
    }
  };

  bool DrawsFigures() const {
    return *mode_ == MeasureMode::kLine || *mode_ == MeasureMode::kAngle;
  }
  Scene Compose();
  std::optional<Measurement> Figure();
  Measurement Measure(MeasureKind kind, const Rect& area);
  // The pixel of the picture nearest to `at`.
  Point InPicture(Point at) const;
  // Whether something measured is shown (a line not yet drawn, or a protractor short of its
  // second arm, has nothing to copy or keep).
  bool Measured() const { return scene_.current && !scene_.current->label.IsEmpty(); }
  void Refresh();
  void InvalidateAll(const std::vector<Rect>& areas);
  void Say(std::string note);
  void MovePointerBy(int32_t dx, int32_t dy);
  void Click(PointerModifiers modifiers);
  void Keep();
  void CopyAll();

  MeasureToolWindow& window_;
  Timers& timers_;
  Touched<int32_t> tolerance_{kDefaultTolerance};
  Touched<MeasureMode> mode_{MeasureMode::kSpacing};
  Phase phase_ = Phase::kClosed;
  PictureView picture_;
  Point monitorOrigin_;
  SpanScale scale_;
  Point pointer_;
  Point anchor_;  // where the button went down (kPressed, kDragging) or came up (kBounds)
  Rect bounds_;   // the rectangle (kDragging, kBounds)
  std::string note_;
  Scene scene_;
  KeptMeasurements kept_;
  std::vector<Rect> keptBounds_;  // the box that holds each kept one
  FigureTool figure_;
  ModeBar bar_;
  PointerModifiers held_;      // with the last pointer move
  bool barPressed_ = false;    // the button went down on the bar of modes
  bool labelPressed_ = false;  // ... on the label of what is shown
};

}  // namespace core
