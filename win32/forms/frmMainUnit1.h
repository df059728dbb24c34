#pragma once
// The ruler window: a borderless, always-on-top form painted as a pixel scale, with its caption
// labels, resize grip, popup menu and notification-area icon.

#include <string>
#include <vector>

#include "core/ruler_layout.h"
#include "core/scale.h"
#include "core/style.h"
#include "core/text_scale.h"
#include "win32/ui/controls.h"
#include "win32/ui/form.h"
#include "win32/ui/popup_menu.h"
#include "win32/ui/tray_icon.h"

// Lengths that the grip and Shift with the arrow keys may give the ruler: long enough that the
// grip stays on the ruler and can be caught, short enough for every window system to hold.
constexpr int32_t kMinRulerLength = 20;
constexpr int32_t kMaxRulerLength = 32767;

class TfrmMain : public ui::Form {
 public:
  TfrmMain();
  ~TfrmMain() override;

  // Components, as the form creates them.
  ui::PopupMenu PopupMenu1;
  ui::MenuItem Pixels1, Exit1, About1, MinimizeToTrayBar1, N1;
  ui::TrayIcon TrayIcon1;
  ui::Label lblAbout, lblExit, lblMinimize;
  ui::MenuItem N2, DefaultStyle1;
  ui::Shape ResizeShape;
  ui::MenuItem N3, mnuHorizontal1, mnuVertical1;
  ui::Label lblMeasure;

  // Event handlers.
  void TrayIcon1Click();
  void Exit1Click();
  void MinimizeToTrayBar1Click();
  void FormMouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y);
  void FormCreate();
  void FormPaint();
  void lblAboutMouseEnter(ui::Label& sender);
  void lblAboutMouseLeave(ui::Label& sender);
  void FormKeyDown(uint16_t& key, ui::ShiftState shift);
  void About1Click();
  void DefaultStyle1Click(const ui::MenuItem& sender);
  void ResizeShapeMouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y);
  void mnuVertical1Click();
  void FormKeyPress(char& key);
  void FormClose(ui::CloseAction& action);
  void FormResize();

  // Read-only views for whoever needs the ruler's state.
  core::TRulerDirection Direction() const { return FDirection; }
  int32_t StyleIndex() const { return FStyleIndex; }

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void LoadControls();
  // Places the controls for the screen's scale; returns the ratio they were scaled by.
  core::Ratio ScaleForScreen();
  void LoadMenu();
  void ReadSettings();
  void WriteSettings();
  void ApplyDirection();
  void BuildStyles();
  void ApplyStyle(int32_t Index);
  void ResizeBy(int32_t dwidth, int32_t dheight);
  // What the face is painted from: orientation, size and the current colours.
  core::ScaleFace Face() const;

  int32_t FRulerHeight = 0;
  int32_t FRulerWidth = 0;
  std::wstring FIniFileName;
  core::TColor FBackColor = 0, FTickColor1 = 0, FTickColor2 = 0, FTextColor1 = 0, FTextColor2 = 0,
               FLabelColor = 0, FLabelHoverColor = 0;
  std::vector<core::TStyle> FStyles;
  int32_t FStyleIndex = 0;
  core::TRulerDirection FDirection = core::rdHorizontal;
};

extern TfrmMain* frmMain;
