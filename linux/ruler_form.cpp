#include "linux/ruler_form.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <map>
#include <vector>

#include "core/ruler/ruler_resource.h"
#include "core/text/text_scale.h"
#include "linux/about_form.h"
#include "linux/calibration_dialog.h"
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
    labels_[r.label].SetFont(RulerLabelFont(Scale()));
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
  OnMouseDown = [this](core::TMouseButton button, core::Point) { model_.FacePressed(button); };
  OnPointerMoved = [this](core::Point client) { model_.PointerMoved(client); };
  OnPointerLeft = [this] { model_.PointerLeft(); };
  OnContextMenu = [this](QPoint at) { ShowMenu(at); };
  OnClose = [this] { return model_.CloseRequested(); };
  QObject::connect(
      &TrayIcon1, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        // A double click counts as a click (core/ruler/ruler_window.h).
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
          model_.ShowFromTray();
        }
      });
}

// --- The loupe -----------------------------------------------------------------------------

void RulerForm::wheelEvent(QWheelEvent* event) {
  if (const int notches = wheel_.Turn(event->angleDelta().y())) model_.WheelTurned(notches);
  event->accept();
}

void RulerForm::ModelWindow::TrackPointer(bool on) {
  if (on) {
    form_.pointerWatch_.Start();
  } else {
    form_.pointerWatch_.Stop();
  }
}

core::Rect RulerForm::ModelWindow::MonitorAt(core::Point point) const {
  return MonitorOf({point.x, point.y, point.x + 1, point.y + 1}).bounds;
}

core::Rect RulerForm::ModelWindow::DesktopBounds() const {
  return XScreenReport().bounds;
}

// The pointer's shape is 32 pixels at the design's 96 pixels per inch.
int32_t RulerForm::ModelWindow::PointerSize() const {
  return qRound(32 * form_.Scale());
}

void RulerForm::ModelWindow::CopyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Text(text));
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

void RulerForm::ShowMenu(QPoint globalLogical) {
  const core::MenuModel& model = model_.Menu();
  QMenu menu(this);
  // Radio items are drawn with the radio bullet; the groups only tell Qt so, the model keeps
  // the check marks.
  std::map<uint8_t, QActionGroup*> groups;
  std::vector<QAction*> actions;  // by position, submenus' items too
  // The menu each level's items go into: a submenu item opens the next level.
  std::vector<QMenu*> levels{&menu};
  for (int32_t i = 0; i < model.Count(); ++i) {
    const core::MenuItemModel& item = model.Item(i);
    if (item.level >= levels.size()) {  // a deeper item without its submenu item
      actions.push_back(nullptr);
      continue;
    }
    levels.resize(item.level + 1u);
    QMenu* parent = levels.back();
    QAction* action = nullptr;
    if (item.submenu) {
      QMenu* submenu = parent->addMenu(Text(item.caption));
      levels.push_back(submenu);
      action = submenu->menuAction();
    } else {
      action = item.IsSeparator() ? parent->addSeparator() : parent->addAction(Text(item.caption));
    }
    action->setEnabled(item.enabled);
    if (item.radioItem) {
      QActionGroup*& group = groups[item.groupIndex];
      if (!group) {
        group = new QActionGroup(&menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      action->setCheckable(true);
      action->setChecked(item.checked);
      group->addAction(action);
    } else if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    actions.push_back(action);
  }
  QAction* chosen = menu.exec(globalLogical);
  if (!chosen) return;
  const auto it = std::find(actions.begin(), actions.end(), chosen);
  if (it != actions.end()) model_.MenuItemChosen(static_cast<int32_t>(it - actions.begin()));
}

// --- Showing and hiding --------------------------------------------------------------------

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

std::optional<core::RealLength> RulerForm::ModelWindow::AskRealLength(int32_t devicePixels,
                                                                      core::LengthUnit suggested) {
  return linuxui::AskRealLength(&form_, devicePixels, suggested);
}

// --- The settings file -----------------------------------------------------------------------

core::FileBytes RulerForm::ModelWindow::ReadSettingsFile() {
  return ReadFileBytes(form_.settingsPath_);
}

bool RulerForm::ModelWindow::ReplaceSettingsFile(std::string_view bytes) {
  return ReplaceFileContents(form_.settingsPath_, bytes);
}

}  // namespace linuxui
