#pragma once
// The About window: the program's name, version and maker, two links and the key commands.
// A dialog that does not block the ruler; Ok, Enter, Esc and the close box hide it.

#include <QDialog>
#include <optional>

#include "core/base/geometry.h"

class QPushButton;

namespace linuxui {

class AboutForm : public QDialog {
 public:
  AboutForm();

  // Shows the window, centred in `firstArea` (device pixels) the first time and where it was
  // left afterwards; if it is open already, it only comes to the front.
  void ShowAbout(const core::Rect& firstArea);

 protected:
  void moveEvent(QMoveEvent* event) override;

 private:
  void Centre();

  QPushButton* button_ = nullptr;
  bool placed_ = false;
  // The monitor of the first show, in Qt's pixels, until the window manager's frame is known.
  std::optional<core::Rect> centreOn_;
};

}  // namespace linuxui
