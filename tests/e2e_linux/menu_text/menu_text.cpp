// Draws lines of text as a popup menu of this machine's Qt draws its items: in the font that
// Qt gives a QMenu, in the colours given, each on a picture of its own with a margin of the
// background around it that glyphs reaching past their advance stay within. The end-to-end
// tests compare them with what the ruler's menu shows, to read its captions and keys.
//
//   spanlet_menu_text RRGGBB RRGGBB TEXT...    foreground, background, then the lines
//
// Writes one binary PPM (P6) a line to standard output, one after another. Run it on the
// display and in the environment of the program under test, so that its fonts are the same.
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fputs("usage: spanlet_menu_text FOREGROUND BACKGROUND TEXT...\n", stderr);
    return 2;
  }
  const QColor foreground(QLatin1Char('#') + QString::fromLatin1(argv[1]));
  const QColor background(QLatin1Char('#') + QString::fromLatin1(argv[2]));
  const QFont font = QApplication::font("QMenu");
  const QFontMetrics metrics(font);
  const int margin = metrics.height();
  for (int i = 3; i < argc; ++i) {
    const QString text = QString::fromUtf8(argv[i]);
    QImage picture(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                   QImage::Format_RGB888);
    picture.fill(background);
    {
      QPainter painter(&picture);
      painter.setFont(font);
      painter.setPen(foreground);
      painter.drawText(picture.rect().adjusted(margin, margin, -margin, -margin),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                       text);
    }
    std::printf("P6\n%d %d\n255\n", picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
      std::fwrite(picture.constScanLine(y), 3, static_cast<size_t>(picture.width()), stdout);
    }
  }
  return 0;
}
