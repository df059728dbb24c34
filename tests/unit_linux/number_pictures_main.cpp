// Prints the scale's numbers as the ruler draws them (number_pictures.h), on Qt's offscreen
// platform:
//
//   spanlet_number_pictures [--scale S] TEXT...
//
// in the numbers' font for a screen of scale S; without it, for this process's screen, which
// Qt scales as QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS say.
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cstdio>

#include "tests/unit_linux/number_pictures.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList texts = QCoreApplication::arguments().mid(1);
  qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
  if (texts.size() >= 2 && texts.front() == QStringLiteral("--scale")) {
    scale = texts.at(1).toDouble();
    texts = texts.mid(2);
  }
  std::fputs(testing_support::NumberPictures(scale, texts).toUtf8().constData(), stdout);
  return 0;
}
