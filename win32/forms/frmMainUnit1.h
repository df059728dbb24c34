#pragma once
// The ruler window: a borderless, always-on-top form painted as a pixel scale, with its caption
// labels, resize grip, popup menu and notification-area icon. It adapts the window system to
// the ruler's model (core/ruler/ruler_model.h), which makes every decision; what only Win32 has
// (its move and resize loops, the size limits it asks for, screen scale changes, the shell's icon)
// stays here.
//
// The form's handlers and the model's intents they hand their events to:
//   FormCreate        Start                 FormKeyDown      KeyDown (the key's core::Key)
//   FormClose         CloseRequested        FormKeyPress     CharacterTyped
//   FormResize        Resized               FormMouseDown    FacePressed
//   FormPaint         Paint                 TrayIcon1Click   ShowFromTray
//   FormMouseMove     PointerMoved          FormMouseLeave   PointerLeft
//   FormMouseWheel    WheelTurned (whole notches)
//   PopupMenu1Click   MenuItemChosen, with the chosen item's position in the model's menu
// The measure tool's window (measure_tool_window.h) hands what the user does there to
// MeasureToolInput and paints over its picture through PaintMeasureTool.
// What a menu item, a key or a character runs is a row of the model's command table
// (core/ruler/ruler_commands.cpp), which also makes the menu that PopupMenu1 shows.
// The model binds the labels' and the grip's events itself, since which label does what is its
// decision: a click on lblAbout opens About, on lblExit closes the ruler, on lblMinimize or
// lblMeasure hides it; the pointer on the three caption labels underlines them; a press on
// ResizeShape starts the system's resize.
// The calibration dialog hands what the user does in it to the model as the calibration
// command, tagged with the input (core/measure/calibration_dialog.h).
// What the class library's form has no handler for goes to the model all the same: a change
// of place (keys, snaps, the system's move, another program), of the screen's scale or of
// the displays calls Moved; a move of the pointer anywhere on the screen, while the loupe
// follows it, calls LoupePointerMoved (through the loupe's window, loupe_window.h); the model's
// clocks (WM_TIMER) call TimerElapsed; the popup menu's opening and closing call MenuOpened; a
// later start of the program with an option posts its request (win32/ui/outside_requests.h),
// which calls Requested.
// The ruler's orientation, remembered lengths and style are the model's Direction(),
// RulerWidth(), RulerHeight() and StyleIndex().

#include <memory>
#include <optional>
#include <string>

#include "core/base/wheel_notches.h"
#include "core/measure/calibration_host.h"
#include "core/ruler/ruler_controls.h"
#include "core/ruler/ruler_model.h"
#include "core/ruler/ruler_window.h"
#include "core/text/text_scale.h"
#include "win32/forms/calibration_dialog.h"
#include "win32/forms/loupe_window.h"
#include "win32/forms/measure_tool_window.h"
#include "win32/ui/controls.h"
#include "win32/ui/form.h"
#include "win32/ui/monitors.h"
#include "win32/ui/popup_menu.h"
#include "win32/ui/screen_pixels.h"
#include "win32/ui/tray_icon.h"

class TfrmMain : public ui::Form {
 public:
  // The window class, by which a later start of the program finds the running ruler.
  static constexpr const wchar_t* kClassName = L"TfrmMain";

  TfrmMain();
  ~TfrmMain() override;

  // Components, as the form creates them. The menu's entries are the model's.
  ui::PopupMenu PopupMenu1;
  ui::TrayIcon TrayIcon1;
  ui::Label lblAbout, lblExit, lblMinimize;
  ui::Shape ResizeShape;
  ui::Label lblMeasure;

  // Event handlers.
  void TrayIcon1Click();
  void FormMouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y);
  void FormMouseMove(ui::ShiftState shift, int x, int y);
  void FormMouseLeave();
  void FormMouseWheel(ui::ShiftState shift, int wheelDelta, int x, int y);
  void FormCreate();
  void FormPaint();
  void FormKeyDown(uint16_t& key, ui::ShiftState shift);
  void PopupMenu1Click(int32_t position);
  void FormKeyPress(char& key);
  void FormClose(ui::CloseAction& action);
  void FormResize();

  const core::RulerModel& Model() const { return model_; }

  // `request` is answered once the message loop runs, the ruler shown (a start with an option
  // where no ruler ran).
  void RequestOnceShown(core::OutsideRequest request);

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  // The model's view of this form.
  class ModelWindow : public core::CalibrationHost<core::RulerWindow, CalibrationDialog> {
   public:
    explicit ModelWindow(TfrmMain& form) : form_(form) {}
    core::Rect Bounds() const override;
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    core::Rect RulerWorkArea() const override;
    core::Rect PrimaryWorkArea() const override;
    core::Rect RulerMonitor() const override;
    core::MonitorFacts RulerMonitorFacts() const override;
    void StartMove() override;
    void StartResize(core::ResizeEdge edge) override;
    core::Canvas& FaceCanvas() override;
    void Invalidate(const core::Rect& area) override;
    void Repaint() override;
    void SetLabelFont(core::RulerLabel label, core::LabelFont font) override;
    void SetOpacity(int32_t percent) override;
    bool HoldShortcut(core::GlobalShortcut which, const core::Shortcut& keys) override;
    void Show() override;
    void Hide() override;
    bool SetTrayIconVisible(bool visible) override;
    void ShowAbout(const core::Rect& firstArea) override;
    void Close() override;
    void ShowErrorBox(const std::string& text) override;
    void SetTimer(core::TimerId id, int32_t intervalMs) override;
    std::string SettingsFileName() const override;
    core::FileBytes ReadSettingsFile() override;
    bool ReplaceSettingsFile(std::string_view bytes) override;

   protected:
    CalibrationDialog* MakeCalibrationDialog() override;

   private:
    TfrmMain& form_;
  };

  void LoadControls(core::Ratio ratio);
  void BindEvents();
  MeasureToolWindow::Hooks MeasureToolHooks();
  // The ratio the controls scale by on this form's screen; sets the scale's font for it.
  core::Ratio ScaleForScreen();

  std::wstring FIniFileName;
  ui::MonitorFactsCache monitorFacts_;
  core::WheelNotches wheel_;
  const core::RulerLabelSet<ui::Label> labels_{lblAbout, lblExit, lblMinimize, lblMeasure};
  const core::RulerControls controls_{labels_, ResizeShape};
  ModelWindow window_{*this};
  ui::ScreenReader screen_{Handle()};
  // Made when first shown, as the About window's button is: the ruler's start needs none of it.
  std::unique_ptr<CalibrationDialog> calibration_;
  LoupeWindow loupe_{Handle(), Font(), [this](core::Point at) { model_.LoupePointerMoved(at); }};
  MeasureToolWindow tool_;
  core::RulerModel model_;
};

extern TfrmMain* frmMain;
