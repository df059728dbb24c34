#pragma once
// The ruler window on Linux: a frameless window above all others, painted as the scale, with
// its caption labels, grip, popup menu and notification-area icon. It implements the window
// that the ruler's model drives and forwards every event to the model, which decides.

#include <QSystemTrayIcon>
#include <optional>

#include "core/ruler_model.h"
#include "core/ruler_window.h"
#include "linux/controls.h"
#include "linux/form.h"

namespace linuxui {

class AboutForm;

class RulerForm : public Form, public core::RulerWindow {
 public:
  explicit RulerForm(AboutForm& about);
  ~RulerForm() override;

  core::RulerModel& Model() { return *model_; }

  // core::RulerWindow
  core::Rect Bounds() const override { return BoundsRect(); }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  core::Rect RulerWorkArea() const override;
  core::Rect PrimaryWorkArea() const override;
  void StartMove() override;
  void StartResize(core::ResizeEdge edge) override;
  core::Canvas& FaceCanvas() override { return Canvas(); }
  void Invalidate(const core::Rect& area) override { InvalidateArea(area); }
  void Repaint() override { PaintNow(); }
  void SetLabelFont(core::RulerLabel label, core::LabelFont font) override;
  void Show() override;
  void Hide() override;
  bool SetTrayIconVisible(bool visible) override;
  void ShowAbout(const core::Rect& firstArea) override;
  void Close() override { close(); }
  void ShowErrorBox(const std::string& text) override;
  std::string SettingsFileName() const override { return settingsPath_; }
  core::FileBytes ReadSettingsFile() override;
  bool ReplaceSettingsFile(std::string_view bytes) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void LoadControls();
  void BindEvents();
  void ShowMenu(QPoint globalLogical);
  Label& LabelFor(core::RulerLabel label);

  AboutForm& about_;
  const std::string settingsPath_;
  Label lblAbout, lblExit, lblMinimize;
  Shape ResizeShape;
  Label lblMeasure;
  QSystemTrayIcon TrayIcon1;
  // Where no notification area exists, hiding minimizes the ruler to the taskbar, and coming
  // back from there stands in for the click on the icon.
  bool minimizedForTray_ = false;
  std::optional<core::RulerModel> model_;
};

}  // namespace linuxui
