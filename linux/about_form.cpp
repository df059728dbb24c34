/*
 * Builds a fixed-size dialog from the caption, colour, label and button constants in core, then
 * centres it on a given area. The constructor creates the labels and the button as children of the
 * dialog, which owns them. The first ShowAbout stores the area in centreOn_ and centres the
 * window; moveEvent centres it once more when the frame is known and clears centreOn_, so later
 * moves by the user stand.
 */
#include "linux/about_form.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <functional>

#include "core/about/about_resource.h"
#include "core/ruler/placement.h"
#include "linux/fonts.h"
#include "linux/qt_canvas.h"

namespace linuxui {
namespace {

// A label that opens its link when it is clicked: pressed and released on it.
class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
      : QLabel(text, parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the label that took the press, even with the pointer elsewhere, so
    // dragging off the label before letting go opens nothing.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) onClick_();
  }

 private:
  std::function<void()> onClick_;
  bool pressed_ = false;
};

// A label with a link gets the body font underlined, whatever its `font` says; the title font
// applies only to labels without one.
QWidget* MakeLabel(const core::AboutLabel& r, QWidget* parent) {
  const QString caption = QString::fromUtf8(r.caption);
  QLabel* label = nullptr;
  QFont font = AboutFont(core::kAboutFontHeight);
  QColor color = ToQColor(core::kAboutTextColor);
  if (r.link) {
    const QUrl target(QString::fromUtf8(r.link));
    // The URL is captured by value because `target` is gone long before a click.
    label = new LinkLabel(caption, parent, [target] { QDesktopServices::openUrl(target); });
    font.setUnderline(true);
    color = ToQColor(core::kAboutLinkColor);
  } else {
    label = new QLabel(caption, parent);
    if (r.font == core::AboutFont::kTitle) font = AboutFont(core::kAboutTitleFontHeight);
  }
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
  // No layout sizes these labels, so this must follow setFont: the size comes from the text in its
  // final font.
  label->adjustSize();
  label->move(r.place.x, r.place.y);
  return label;
}

}  // namespace

AboutForm::AboutForm()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QString::fromUtf8(core::kAboutCaption));
  setFixedSize(core::kAboutClient.width, core::kAboutClient.height);
  setModal(false);
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(core::kAboutColor));
  setPalette(p);
  setAutoFillBackground(true);
  for (const core::AboutLabel& r : core::kAboutLabels) MakeLabel(r, this);
  button_ = new QPushButton(QString::fromUtf8(core::kAboutButtonCaption), this);
  const core::Rect b = core::kAboutButton;
  button_->setGeometry(b.left, b.top, b.Width(), b.Height());
  button_->setFont(AboutFont(core::kAboutFontHeight));
  button_->setDefault(true);
  QObject::connect(button_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutForm::ShowAbout(const core::Rect& firstArea) {
  if (!placed_) {
    // Qt places windows in its scaled pixels.
    const qreal f = devicePixelRatioF();
    // At a ratio of 2, an area of 0,0-3840,2160 becomes 0,0-1920,1080.
    centreOn_ = core::Rect{qRound(firstArea.left / f), qRound(firstArea.top / f),
                           qRound(firstArea.right / f), qRound(firstArea.bottom / f)};
    Centre();
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
  button_->setFocus();
}

// Centred by its outer size, the window manager's frame included, which is known only once the
// window is shown: it is centred by its own size first, and again when the frame is there.
void AboutForm::Centre() {
  const QRect outer = frameGeometry();
  const core::Point at = core::CentredIn(*centreOn_, {outer.width(), outer.height()});
  move(at.x, at.y);
}

void AboutForm::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // Geometry with and without the frame differs only once a frame exists. The reset comes after
  // Centre, which dereferences centreOn_.
  if (centreOn_ && isVisible() && frameGeometry() != geometry()) {
    Centre();
    centreOn_.reset();
  }
}

}  // namespace linuxui
