#pragma once
// The About window: the program's name, version and maker, two links and the key commands.
// A dialog that does not block the ruler; Ok, Enter, Esc and the close box hide it.

#include <QDialog>

#include "core/geometry.h"

class QPushButton;

namespace linuxui {

class AboutForm : public QDialog {
 public:
  AboutForm();

  // Shows the window, centred in `firstArea` (device pixels) the first time and where it was
  // left afterwards; if it is open already, it only comes to the front.
  void ShowAbout(const core::Rect& firstArea);

 private:
  QPushButton* button_ = nullptr;
  bool placed_ = false;
};

}  // namespace linuxui
