#pragma once
// The ruler window on Linux: a frameless window above all others, painted as the scale, with
// its caption labels, grip, popup menu and notification-area icon. It hands every event to the
// ruler's model (core/ruler/ruler_model.h), which decides, and carries out what the model asks of
// its window (`ModelWindow`).

#include <QSystemTrayIcon>
#include <QTimer>
#include <array>

#include "core/base/wheel_notches.h"
#include "core/measure/calibration_host.h"
#include "core/ruler/ruler_controls.h"
#include "core/ruler/ruler_model.h"
#include "core/ruler/ruler_window.h"
#include "linux/calibration_dialog.h"
#include "linux/controls.h"
#include "linux/form.h"
#include "linux/global_keys.h"
#include "linux/loupe_window.h"
#include "linux/measure_tool_window.h"
#include "linux/monitor_facts.h"
#include "linux/screen_pixels.h"

namespace linuxui {

class AboutForm;

class RulerForm : public Form {
 public:
  explicit RulerForm(AboutForm& about);
  ~RulerForm() override;

  core::RulerModel& Model() { return model_; }

 protected:
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The model's view of this form.
  class ModelWindow : public core::CalibrationHost<core::RulerWindow, CalibrationDialog> {
   public:
    explicit ModelWindow(RulerForm& form) : form_(form) {}
    core::Rect Bounds() const override { return form_.BoundsRect(); }
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    core::Rect RulerWorkArea() const override;
    core::Rect PrimaryWorkArea() const override;
    core::Rect RulerMonitor() const override;
    core::MonitorFacts RulerMonitorFacts() const override;
    void StartMove() override { form_.StartSystemMove(); }
    void StartResize(core::ResizeEdge edge) override;
    core::Canvas& FaceCanvas() override { return form_.Canvas(); }
    void Invalidate(const core::Rect& area) override { form_.InvalidateArea(area); }
    void Repaint() override { form_.PaintNow(); }
    void SetLabelFont(core::RulerLabel label, core::LabelFont font) override;
    void SetOpacity(int32_t percent) override;
    bool HoldShortcut(core::GlobalShortcut which, const core::Shortcut& keys) override;
    void Show() override { form_.ShowActivated(); }
    void Hide() override;
    bool SetTrayIconVisible(bool visible) override;
    void ShowAbout(const core::Rect& firstArea) override;
    void Close() override { form_.close(); }
    void ShowErrorBox(const std::string& text) override { linuxui::ShowErrorBox(&form_, text); }
    void SetTimer(core::TimerId id, int32_t intervalMs) override;
    std::string SettingsFileName() const override { return form_.settingsPath_; }
    core::FileBytes ReadSettingsFile() override;
    bool ReplaceSettingsFile(std::string_view bytes) override;

   protected:
    CalibrationDialog* MakeCalibrationDialog() override;

   private:
    RulerForm& form_;
  };

  void LoadControls(core::Ratio ratio);
  void BindEvents();
  void ShowMenu(QPoint globalLogical);

  AboutForm& about_;
  const std::string settingsPath_;
  Label lblAbout, lblExit, lblMinimize;
  Shape ResizeShape;
  Label lblMeasure;
  const core::RulerLabelSet<Label> labels_{lblAbout, lblExit, lblMinimize, lblMeasure};
  const core::RulerControls controls_{labels_, ResizeShape};
  QSystemTrayIcon TrayIcon1;
  // Where no notification area exists, hiding minimizes the ruler to the taskbar, and coming
  // back from there stands in for the click on the icon.
  bool minimizedForTray_ = false;
  MonitorFactsCache monitorFacts_;
  core::WheelNotches wheel_;
  ModelWindow window_{*this};
  // The model's clocks, by core::TimerId.
  std::array<QTimer, core::kTimerCount> timers_;
  X11Screen screen_{*this};
  LoupeWindow loupe_{[this](core::Point at) { model_.LoupePointerMoved(at); }};
  MeasureToolWindow tool_{monitorFacts_, screen_,
                          [this](const core::MeasureToolEvent& e) { model_.MeasureToolInput(e); },
                          [this](core::Canvas& canvas, const core::Rect& area) {
                            model_.PaintMeasureTool(canvas, area);
                          }};
  GlobalKeys globalKeys_{[this](core::GlobalShortcut which) { model_.ShortcutPressed(which); }};
  core::RulerModel model_{window_, loupe_, tool_, screen_, controls_};
};

}  // namespace linuxui
