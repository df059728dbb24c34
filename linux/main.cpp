// Spanlet for Linux: a screen ruler.

#include <QApplication>

#include "core/scale.h"
#include "core/style.h"
#include "linux/form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  linuxui::Form form;
  form.SetBounds({262, 354, 762, 414});
  form.OnPaint = [&] {
    const core::CurrentColors c = core::ColorsOf(core::BuiltInStyles()[0]);
    core::PaintScale(form.Canvas(),
                     {core::rdHorizontal, form.Width(), form.Height(), c.BackColor, c.TickColor1,
                      c.TickColor2, c.TextColor1, c.TextColor2},
                     form.Canvas().ClipRect());
  };
  form.show();
  return app.exec();
}
