#pragma once
// A ruler window without a window system, for driving the ruler's model in tests: it keeps its
// rectangle, the controls as the form loads them, what was painted and shown, and a settings
// file in memory. It behaves as the real windows do where the model relies on it: a size
// change runs the model's `Resized` and a move `Moved`, a close request `CloseRequested`, Repaint
// `Paint`.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ruler/control.h"
#include "core/ruler/ruler_model.h"
#include "core/ruler/ruler_window.h"
#include "tests/unit/support/fake_tool_window.h"
#include "tests/unit/support/test_canvases.h"

namespace testing_support {

// A label whose caption measures as on the form at 96 pixels per inch.
// With `charWidth`, a text measures that many pixels a character of its longest line, and a
// line's height a line; without, the label's size as loaded, whatever its caption.
class FakeLabel : public core::Control {
 public:
  explicit FakeLabel(core::Size size, int32_t charWidth = 0) : size_(size), charWidth_(charWidth) {}

  core::Size MeasureText(std::string_view text) const override;

 private:
  core::Size size_;
  int32_t charWidth_;
};

struct Screen {
  core::Rect primaryWorkArea{0, 0, 1920, 1040};
  // The work area of the monitor that holds the ruler, and the whole monitor.
  core::Rect rulerWorkArea{0, 0, 1920, 1040};
  core::Rect rulerMonitor{0, 0, 1920, 1080};
};

// The colour of each pixel of the fake desktop: its x in red, its y in green, 0x5A in blue.
core::Rgb ScreenPixel(int32_t x, int32_t y);

// What the loupe window last showed.
struct ShownLoupe {
  core::Rect bounds;
  core::PixelImage picture;
  core::LoupeStrip strip;
};

class FakeRulerWindow : public core::RulerWindow, public core::LoupeWindow, public core::Screen {
 public:
  FakeRulerWindow();

  // --- RulerWindow
  core::Rect Bounds() const override { return bounds_; }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  core::Rect RulerWorkArea() const override { return screen.rulerWorkArea; }
  core::Rect PrimaryWorkArea() const override { return screen.primaryWorkArea; }
  core::Rect RulerMonitor() const override { return screen.rulerMonitor; }
  core::MonitorFacts RulerMonitorFacts() const override {
    ++monitorAsks;
    return monitor;
  }
  void StartMove() override { events.push_back("move loop"); }
  void StartResize(core::ResizeEdge edge) override;
  core::Canvas& FaceCanvas() override { return canvas; }
  void Invalidate(const core::Rect& area) override;
  void Repaint() override;
  void SetLabelFont(core::RulerLabel label, core::LabelFont font) override;
  void SetOpacity(int32_t percent) override {
    opacity = percent;
    events.push_back("opacity " + std::to_string(percent));
  }
  void Show() override;
  void Hide() override;
  bool SetTrayIconVisible(bool visible) override;
  void ShowAbout(const core::Rect& firstArea) override;
  void Close() override;
  void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
  void SetTimer(core::TimerId id, int32_t intervalMs) override {
    timers[static_cast<size_t>(id)] = intervalMs;
  }
  void SetCalibrationView(const core::CalibrationView& view) override;
  core::Size CalibrationSize() const override { return calibration.size; }
  void ShowCalibration(core::Point place, bool activate) override;
  void HideCalibration() override;
  std::string CalibrationText() const override { return calibration.text; }
  core::LengthUnit CalibrationUnit() const override { return calibration.unit; }
  std::string SettingsFileName() const override { return fileName; }
  core::FileBytes ReadSettingsFile() override { return file; }
  bool ReplaceSettingsFile(std::string_view bytes) override;

  // --- LoupeWindow: a desktop of the monitors in `monitors` painted with ScreenPixel.
  bool TrackPointer(bool on) override {
    if (on && !trackSucceeds) return false;
    tracking = on;
    events.push_back(on ? "track pointer" : "stop tracking");
    return true;
  }
  core::Point PointerPosition() const override { return pointer; }
  core::Rect MonitorAt(core::Point point) const override;
  core::Rect DesktopBounds() const override { return desktop; }
  int32_t PointerSize() const override { return 32; }
  core::PixelImage CaptureScreen(const core::Rect& area) override;
  void ShowLoupe(const core::Rect& bounds, const core::PixelImage& picture,
                 const core::LoupeStrip& strip) override {
    loupe = ShownLoupe{bounds, picture, strip};
    ++loupeShows;
  }
  void HideLoupe() override {
    loupe.reset();
    events.push_back("loupe hidden");
  }
  void CopyText(const std::string& text) override { clipboard = text; }
  bool HoldShortcut(core::GlobalShortcut which, const core::Shortcut& keys) override {
    if (keys == takenShortcut) return false;
    held[static_cast<size_t>(which)] = keys;
    return true;
  }

  // --- The fixture
  // The user in the calibration dialog: a length typed over the field, a unit chosen, a button.
  void TypeInCalibration(std::string text) { calibration.text = std::move(text); }
  void ChooseCalibrationUnit(core::LengthUnit unit);
  void PressInCalibration(core::CalibrationInput input);
  // Makes the model over this window and runs its create sequence, as a front-end does.
  core::RulerModel& Create();
  core::RulerModel& model() { return *model_; }
  // The pointer onto the ruler at this client point, or off it, as the window tells the model.
  void PointAt(core::Point client);
  void PointAway();
  core::RulerControls controls();

  // The controls, as loaded.
  FakeLabel lblAbout{{47, 18}}, lblExit{{23, 18}}, lblMinimize{{53, 18}};
  core::Control ResizeShape;
  FakeLabel lblMeasure{{69, 18}, 6};

  testing_support::Screen screen;
  core::MonitorFacts monitor{"TEST-1", 1.0, 0};
  mutable int monitorAsks = 0;
  // The calibration dialog as the user sees it; `Calibration...` below type and click in it.
  struct CalibrationDialog {
    std::optional<core::CalibrationView> view;  // the last one shown
    std::string text;                           // the field: set by the view, or typed
    core::LengthUnit unit = core::LengthUnit::kCentimeters;
    core::Size size{360, 200};
    bool visible = false;
    core::Point place;
    int activations = 0;  // shown in front and active
  } calibration;
  // The settings file: its state and bytes, and whether the next replacements succeed.
  core::FileBytes file;
  std::string fileName = "C:\\Spanlet\\options.ini";
  bool replaceSucceeds = true;
  int replacements = 0;
  bool trayAddSucceeds = true;
  // Global shortcuts: held by the ruler, by kind; keys another program holds.
  std::array<core::Shortcut, 2> held{};
  core::Shortcut takenShortcut{.key = '?'};
  bool trayRemoveSucceeds = true;

  RecordingCanvas canvas;
  bool visible = true;
  bool trayIconShown = false;
  int32_t opacity = 100;
  bool closed = false;
  std::vector<core::Rect> invalidated;
  int paints = 0;
  std::array<core::LabelFont, 4> labelFonts{};
  // Notable calls, in order: "move loop", "resize right", "about", "hide", "show", "tray on"...
  std::vector<std::string> events;
  std::vector<std::string> errors;
  // Each timer's interval while it runs, 0 while it does not, by core::TimerId.
  std::array<int32_t, core::kTimerCount> timers{};
  // The measure tool's window.
  FakeToolWindow tool;
  // The loupe's side: the pointer, the screen, what it read and showed, the clipboard.
  core::Point pointer{300, 200};
  std::vector<core::Rect> monitors{{0, 0, 1920, 1080}};
  core::Rect desktop{0, 0, 1920, 1080};
  bool captureSucceeds = true;
  core::Rgb screenChange = 0;  // what the desktop's pixels have changed by, as an exclusive or
  // Boxes painted over the desktop, the last on top.
  std::vector<std::pair<core::Rect, core::Rgb>> painted;
  std::vector<core::Rect> captures;
  bool tracking = false;
  bool trackSucceeds = true;  // whether the system lets the loupe hear the pointer
  std::optional<ShownLoupe> loupe;
  int loupeShows = 0;
  std::string clipboard;
  // The area that each showing of the About window was given for its first place.
  std::vector<core::Rect> aboutAreas;

 private:
  core::Rect bounds_;
  std::unique_ptr<core::RulerModel> model_;
};

// The checked items the menu shows when it opens: those at its top level, not in a submenu.
std::vector<int32_t> TopLevelChecks(const core::RulerModel& model);
// Where the menu item of a command (and of its choices, the one with `tag`) stands.
int32_t MenuItem(core::Command command, int32_t tag = 0);

// Starts the ruler 500 long at (100, 200), its settings file holding these [Global] lines too.
FakeRulerWindow& StartAt100(FakeRulerWindow& w, std::vector<std::string> lines = {});
// Closes the ruler and gives the lines of the settings file it saved that start with `prefix`.
std::vector<std::string> SavedLines(FakeRulerWindow& w, std::string_view prefix);

// The settings file, when the model wrote one, as text lines without their line ends.
std::vector<std::string> Lines(const std::string& bytes);
// A settings file of these lines, each ending in CR LF, and the file as read.
std::string Ini(const std::vector<std::string>& lines);
core::FileBytes File(const std::string& bytes);

}  // namespace testing_support
