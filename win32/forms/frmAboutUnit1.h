#pragma once
// The About window: the program's name, version and maker, two links and the key commands. The
// two link labels (Label6, the mail address, and Label8, the web site) each open the link their
// resource names (core/about/about_resource.h) when clicked.

#include <array>
#include <memory>
#include <vector>

#include "win32/ui/controls.h"
#include "win32/ui/form.h"
#include "win32/ui/handles.h"

class TfrmAbout : public ui::Form {
 public:
  TfrmAbout();

  std::array<ui::Label*, 17> Labels() { return labels_; }

 private:
  // Declared before the label references, which point into it.
  std::vector<std::unique_ptr<ui::Label>> ownedLabels_;
  ui::Label& MakeLabel(int index);

 public:
  ui::Label &Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9,
      &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16, &Label17;
  HWND Button1() const { return button_.get(); }

  void Button1Click();
  // Shows the window without blocking the ruler: centred in `firstArea` the first time, then
  // where it was left; if it is open already, it only comes to the front.
  void ShowAbout(const core::Rect& firstArea);

 protected:
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void CreateButton();
  void ApplyScale();
  void ScaleButton();
  // A length of the 96-pixels-per-inch design on this window's screen.
  int Scaled(int designPixels) const;
  std::array<ui::Label*, 17> labels_;
  ui::UniqueWindow button_;
  ui::UniqueFont buttonFont_;
  bool placed_ = false;
};

extern TfrmAbout* frmAbout;
