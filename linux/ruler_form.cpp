#include "linux/ruler_form.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QWindowStateChangeEvent>
#include <cstdio>
#include <map>
#include <vector>

#include "core/ruler_resource.h"
#include "core/text_scale.h"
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
  LoadControls();
  BindEvents();
  TrayIcon1.setIcon(QApplication::windowIcon());
  TrayIcon1.setToolTip(QApplication::applicationDisplayName());
  model_.emplace(*this, core::RulerControls{lblExit, lblMinimize, ResizeShape, lblMeasure});
  model_->FormCreate();
}

RulerForm::~RulerForm() = default;

Label& RulerForm::LabelFor(core::RulerLabel label) {
  switch (label) {
    case core::RulerLabel::lblAbout:
      return lblAbout;
    case core::RulerLabel::lblExit:
      return lblExit;
    case core::RulerLabel::lblMinimize:
      return lblMinimize;
    case core::RulerLabel::lblMeasure:
      break;
  }
  return lblMeasure;
}

void RulerForm::LoadControls() {
  const core::Ratio ratio = DesignRatio(Scale());
  Canvas().SetFont(ScaleNumberFont(Scale()));
  AttachControls();
  for (const core::LabelResource& r : core::kRulerLabels) {
    Label& l = LabelFor(r.label);
    l.SetFont(RulerLabelFont(Scale()));
    const core::Rect box = core::ScaleEdges(r.design, ratio);
    l.SetBounds(box.left, box.top, box.Width(), box.Height());
    l.SetAlignment(r.alignment);
    l.SetAnchors(r.anchors);
    l.SetCaption(r.caption);
    l.SetAutoSize(r.autoSize);
    if (r.autoSize && r.alignment == core::TAlignment::taRightJustify) {
      // A label that sizes itself to its text keeps the edge its alignment holds.
      l.SetLeft(box.right - l.Width());
    }
  }
  const core::Rect grip = core::ScaleEdges(core::kDesignGrip, ratio);
  ResizeShape.SetBounds(grip.left, grip.top, grip.Width(), grip.Height());
  ResizeShape.SetAnchors(core::kGripAnchors);
  ResizeShape.SetCursor(core::kGripCursor);
  ResizeShape.SetColor(core::kGripColor);
}

void RulerForm::BindEvents() {
  OnPaint = [this] { model_->FormPaint(Canvas().ClipRect()); };
  OnResize = [this] {
    if (model_) model_->FormResize();
  };
  OnKeyDown = [this](uint16_t key, bool shift, bool ctrl) {
    model_->FormKeyDown(key, shift, ctrl);
  };
  OnKeyPress = [this](char key) { model_->FormKeyPress(key); };
  OnMouseDown = [this](core::TMouseButton button, core::Point) { model_->FormMouseDown(button); };
  OnContextMenu = [this](QPoint at) { ShowMenu(at); };
  OnClose = [this] { return model_->FormClose(); };
  lblAbout.OnClick = [this] { model_->About1Click(); };
  lblExit.OnClick = [this] { model_->Exit1Click(); };
  lblMinimize.OnClick = [this] { model_->MinimizeToTrayBar1Click(); };
  lblMeasure.OnClick = [this] { model_->MinimizeToTrayBar1Click(); };
  for (const core::RulerLabel label :
       {core::RulerLabel::lblAbout, core::RulerLabel::lblExit, core::RulerLabel::lblMinimize}) {
    LabelFor(label).OnMouseEnter = [this, label] { model_->lblAboutMouseEnter(label); };
    LabelFor(label).OnMouseLeave = [this, label] { model_->lblAboutMouseLeave(label); };
  }
  ResizeShape.OnMouseDown = [this](core::TMouseButton button) {
    model_->ResizeShapeMouseDown(button);
  };
  QObject::connect(&TrayIcon1, &QSystemTrayIcon::activated,
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     // A press soon after the last click (the icon is back where that click
                     // was as soon as the ruler is hidden again) comes as a double click.
                     if (reason == QSystemTrayIcon::Trigger ||
                         reason == QSystemTrayIcon::DoubleClick) {
                       model_->TrayIcon1Click();
                     }
                   });
}

// --- Place and size ------------------------------------------------------------------------

void RulerForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  const int64_t w = std::max(0, width);
  const int64_t h = std::max(0, height);
  Place({left, top, static_cast<int32_t>(std::min<int64_t>(INT32_MAX, left + w)),
         static_cast<int32_t>(std::min<int64_t>(INT32_MAX, top + h))});
}

core::Rect RulerForm::RulerWorkArea() const {
  return MonitorOf(BoundsRect()).workArea;
}

core::Rect RulerForm::PrimaryWorkArea() const {
  return PrimaryMonitor().workArea;
}

void RulerForm::StartMove() {
  StartSystemMove();
}

void RulerForm::StartResize(core::ResizeEdge edge) {
  StartSystemResize(edge == core::ResizeEdge::kRight ? Qt::RightEdge : Qt::BottomEdge);
}

// --- Painting, labels, menu ----------------------------------------------------------------

void RulerForm::SetLabelFont(core::RulerLabel label, core::LabelFont font) {
  Label& l = LabelFor(label);
  l.SetFontColor(font.color);
  l.SetFontUnderline(font.underline);
}

void RulerForm::ShowMenu(QPoint globalLogical) {
  const core::MenuModel& model = model_->Menu();
  QMenu menu(this);
  // Radio items are drawn with the radio bullet; the groups only tell Qt so, the model keeps
  // the check marks.
  std::map<uint8_t, QActionGroup*> groups;
  std::vector<QAction*> actions;
  for (int32_t i = 0; i < model.Count(); ++i) {
    const core::MenuItemModel& item = model.Item(i);
    QAction* action =
        item.caption == "-" ? menu.addSeparator() : menu.addAction(Text(item.caption));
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
  if (it != actions.end()) model_->MenuItemClick(static_cast<int32_t>(it - actions.begin()));
}

// --- Showing and hiding --------------------------------------------------------------------

void RulerForm::Show() {
  ShowActivated();
}

void RulerForm::Hide() {
  if (minimizedForTray_) {
    showMinimized();
  } else {
    hide();
  }
}

bool RulerForm::SetTrayIconVisible(bool visible) {
  if (!visible) {
    minimizedForTray_ = false;
    TrayIcon1.hide();
    return true;
  }
  // Without a notification area the taskbar holds the way back.
  minimizedForTray_ = !QSystemTrayIcon::isSystemTrayAvailable();
  if (!minimizedForTray_) TrayIcon1.show();
  return true;
}

void RulerForm::changeEvent(QEvent* event) {
  Form::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !minimizedForTray_) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  // Restored from the taskbar: as the click on the notification icon would.
  if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) model_->TrayIcon1Click();
}

void RulerForm::ShowAbout(const core::Rect& firstArea) {
  about_.ShowAbout(firstArea);
}

void RulerForm::ShowErrorBox(const std::string& text) {
  // Also for whoever started the ruler from a terminal, or keeps its output.
  std::fprintf(stderr, "spanlet: %s\n", text.c_str());
  std::fflush(stderr);
  QMessageBox::critical(this, QApplication::applicationDisplayName(), Text(text));
}

// --- The settings file -----------------------------------------------------------------------

core::FileBytes RulerForm::ReadSettingsFile() {
  return ReadFileBytes(settingsPath_);
}

bool RulerForm::ReplaceSettingsFile(std::string_view bytes) {
  return ReplaceFileContents(settingsPath_, bytes);
}

}  // namespace linuxui
