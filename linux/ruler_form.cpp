#include "linux/ruler_form.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <map>
#include <vector>

#include "core/ruler/ruler_layout.h"
#include "core/ruler/ruler_resource.h"
#include "core/ruler/scale.h"
#include "core/text/text_scale.h"
#include "linux/about_form.h"
#include "linux/fonts.h"
#include "linux/settings_file.h"
#include "linux/x11_display.h"

namespace linuxui {
namespace {

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// The form is laid out for 96 pixels per inch; Qt's scale says how far this screen is from
// that.
core::Ratio DesignRatio(qreal scale) {
  return {qRound(core::kDesignPixelsPerInch * scale), core::kDesignPixelsPerInch};
}

// The captions' line on a horizontal ruler: from the lowest of their tops, which grow with the
// screen, to the numbers, which stay 33 device pixels above the ruler's edge at every scale.
int CaptionLineHeight(core::Ratio ratio) {
  int top = 0;
  for (const core::LabelResource& r : core::kRulerLabels) {
    top = std::max(top, core::ScaleEdges(r.design, ratio).top);
  }
  return core::kHorizontalThickness - core::kNumberOffsetHorizontal - top;
}

}  // namespace

RulerForm::RulerForm(AboutForm& about)
    : about_(about),
      settingsPath_(SettingsPath()),
      lblAbout(*this),
      lblExit(*this),
      lblMinimize(*this),
      ResizeShape(*this),
      lblMeasure(*this) {
  setWindowTitle(QStringLiteral("Spanlet"));
  const core::Ratio ratio = DesignRatio(Scale());
  // The size as loaded, from which the default place is worked out; the layout then gives the
  // ruler its real size.
  Place({0, 0, core::ScaleValue(core::kDesignClient.width, ratio),
         core::ScaleValue(core::kDesignClient.height, ratio)});
  NameDesktopEntry(*this);
  // The grip's resize keeps to the lengths the keys keep to.
  SetSizeLimits({core::kMinRulerLength, core::kMinRulerLength},
                {core::kMaxRulerLength, core::kMaxRulerLength});
  LoadControls(ratio);
  BindEvents();
  TrayIcon1.setIcon(QApplication::windowIcon());
  TrayIcon1.setToolTip(QApplication::applicationDisplayName());
  model_.Start();
}

RulerForm::~RulerForm() = default;

void RulerForm::LoadControls(core::Ratio ratio) {
  Canvas().SetFont(ScaleNumberFont(Scale()));
  AttachControls();
  for (const core::LabelResource& r : core::kRulerLabels) {
    labels_[r.label].SetFont(RulerLabelFont(Scale(), CaptionLineHeight(ratio)));
  }
  core::LoadRulerControls(controls_, ratio);
  ResizeShape.SetColor(core::kGripColor);
}

void RulerForm::BindEvents() {
  OnPaint = [this] { model_.Paint(Canvas().ClipRect()); };
  OnResize = [this] { model_.Resized(); };
  // Another monitor, or the same one changed, may graduate the scale anew.
  OnMove = [this] { model_.Moved(); };
  monitorFacts_.OnChanged = [this] { model_.Moved(); };
  OnKeyDown = [this](core::Key key, core::KeyModifiers modifiers) {
    model_.KeyDown(key, modifiers);
  };
  OnKeyPress = [this](char ch) { model_.CharacterTyped(ch); };
  OnAltKeyPress = [this](char ch) { model_.AltCharacterTyped(ch); };
  OnMouseDown = [this](core::TMouseButton button, core::Point) { model_.FacePressed(button); };
  OnPointerMoved = [this](core::Point client) { model_.PointerMoved(client); };
  OnPointerLeft = [this] { model_.PointerLeft(); };
  OnContextMenu = [this](QPoint at) { ShowMenu(at); };
  OnClose = [this] { return model_.CloseRequested(); };
  for (size_t i = 0; i < timers_.size(); ++i) {
    QObject::connect(&timers_[i], &QTimer::timeout,
                     [this, i] { model_.TimerElapsed(static_cast<core::TimerId>(i)); });
  }
  QObject::connect(
      &TrayIcon1, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        // A double click counts as a click (core/ruler/ruler_window.h).
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
          model_.ShowFromTray();
        }
      });
}

// --- The wheel ---------------------------------------------------------------------------

void RulerForm::wheelEvent(QWheelEvent* event) {
  if (const int notches = wheel_.Turn(event->angleDelta().y())) model_.WheelTurned(notches);
  event->accept();
}

// --- Place and size ------------------------------------------------------------------------

void RulerForm::ModelWindow::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  const int64_t w = std::max(0, width);
  const int64_t h = std::max(0, height);
  form_.Place({left, top, static_cast<int32_t>(std::min<int64_t>(INT32_MAX, left + w)),
               static_cast<int32_t>(std::min<int64_t>(INT32_MAX, top + h))});
}

core::Rect RulerForm::ModelWindow::RulerWorkArea() const {
  return MonitorOf(form_.BoundsRect()).workArea;
}

core::Rect RulerForm::ModelWindow::PrimaryWorkArea() const {
  return PrimaryMonitor().workArea;
}

core::Rect RulerForm::ModelWindow::RulerMonitor() const {
  return MonitorOf(form_.BoundsRect()).bounds;
}

core::MonitorFacts RulerForm::ModelWindow::RulerMonitorFacts() const {
  return form_.monitorFacts_.FactsFor(form_.BoundsRect());
}

void RulerForm::ModelWindow::StartResize(core::ResizeEdge edge) {
  form_.StartSystemResize(edge == core::ResizeEdge::kRight ? Qt::RightEdge : Qt::BottomEdge);
}

// --- Painting, labels, menu ----------------------------------------------------------------

void RulerForm::ModelWindow::SetLabelFont(core::RulerLabel label, core::LabelFont font) {
  Label& l = form_.labels_[label];
  l.SetFontColor(font.color);
  l.SetFontUnderline(font.underline);
}

namespace {

// Radio items are drawn with the radio bullet; the groups only tell Qt so, the model keeps the
// check marks.
class MenuBuilder {
 public:
  MenuBuilder(const core::MenuModel& model, QMenu& menu)
      : model_(model), menu_(menu), actions_(model.Count(), nullptr) {}

  void Add(QMenu& parent, const std::vector<core::MenuNode>& nodes) {
    for (const core::MenuNode& node : nodes) {
      const core::MenuItemModel& item = model_.Item(node.position);
      QAction* action = nullptr;
      if (item.submenu) {
        QMenu* submenu = parent.addMenu(Text(item.caption));
        Add(*submenu, node.items);
        action = submenu->menuAction();
      } else {
        action = item.IsSeparator() ? parent.addSeparator() : parent.addAction(Text(item.caption));
      }
      if (!item.keyText.empty()) {
        // Shown as Qt shows a shortcut, which names the Windows logo key Meta; the ruler's own
        // key handling runs it.
        action->setShortcut(QKeySequence(
            Text(item.keyText).replace(QStringLiteral("Win+"), QStringLiteral("Meta+"))));
        action->setShortcutVisibleInContextMenu(true);
      }
      action->setEnabled(item.enabled);
      if (item.radioItem) Group(item.groupIndex)->addAction(action);
      action->setCheckable(item.radioItem || item.checked);
      action->setChecked(item.checked);
      actions_[static_cast<size_t>(node.position)] = action;
    }
  }

  // The position of an action, or -1.
  int32_t PositionOf(const QAction* action) const {
    const auto it = std::find(actions_.begin(), actions_.end(), action);
    return it == actions_.end() ? -1 : static_cast<int32_t>(it - actions_.begin());
  }

 private:
  QActionGroup* Group(uint8_t index) {
    QActionGroup*& group = groups_[index];
    if (!group) {
      group = new QActionGroup(&menu_);
      group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    return group;
  }

  const core::MenuModel& model_;
  QMenu& menu_;
  std::map<uint8_t, QActionGroup*> groups_;
  std::vector<QAction*> actions_;  // by position
};

}  // namespace

void RulerForm::ShowMenu(QPoint globalLogical) {
  QMenu menu(this);
  MenuBuilder builder(model_.Menu(), menu);
  builder.Add(menu, core::MenuTree(model_.Menu()));
  model_.MenuOpened(true);
  const QAction* chosen = menu.exec(globalLogical);
  model_.MenuOpened(false);
  if (!chosen) return;
  const int32_t position = builder.PositionOf(chosen);
  if (position >= 0) model_.MenuItemChosen(position);
}

// --- Showing and hiding --------------------------------------------------------------------

void RulerForm::ModelWindow::SetTimer(core::TimerId id, int32_t intervalMs) {
  QTimer& timer = form_.timers_[static_cast<size_t>(id)];
  if (intervalMs > 0) {
    timer.start(intervalMs);
  } else {
    timer.stop();
  }
}

bool RulerForm::ModelWindow::HoldShortcut(core::GlobalShortcut which, const core::Shortcut& keys) {
  return form_.globalKeys_.Hold(which, keys);
}

void RulerForm::ModelWindow::SetOpacity(int32_t percent) {
  form_.setWindowOpacity(percent / 100.0);
  if (percent >= 100) RemoveWindowOpacity(form_);
}

void RulerForm::ModelWindow::Hide() {
  if (form_.minimizedForTray_) {
    form_.showMinimized();
  } else {
    form_.hide();
  }
}

bool RulerForm::ModelWindow::SetTrayIconVisible(bool visible) {
  if (!visible) {
    form_.minimizedForTray_ = false;
    form_.TrayIcon1.hide();
    return true;
  }
  // Without a notification area the taskbar holds the way back.
  form_.minimizedForTray_ = !QSystemTrayIcon::isSystemTrayAvailable();
  if (!form_.minimizedForTray_) form_.TrayIcon1.show();
  return true;
}

void RulerForm::changeEvent(QEvent* event) {
  Form::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !minimizedForTray_) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  // Restored from the taskbar: as the click on the notification icon would.
  if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) model_.ShowFromTray();
}

void RulerForm::ModelWindow::ShowAbout(const core::Rect& firstArea) {
  form_.about_.ShowAbout(firstArea);
}

// --- The calibration dialog ------------------------------------------------------------------

// The ruler's child, which Qt deletes with it.
CalibrationDialog* RulerForm::ModelWindow::MakeCalibrationDialog() {
  return new CalibrationDialog(&form_, [this](core::CalibrationInput input) {
    form_.model_.Run(core::Command::kCalibrate, core::CalibrationTag(input));
  });
}

// --- The settings file -----------------------------------------------------------------------

core::FileBytes RulerForm::ModelWindow::ReadSettingsFile() {
  return ReadFileBytes(form_.settingsPath_);
}

bool RulerForm::ModelWindow::ReplaceSettingsFile(std::string_view bytes) {
  return ReplaceFileContents(form_.settingsPath_, bytes);
}

}  // namespace linuxui
