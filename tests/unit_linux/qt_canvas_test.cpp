/*
 * Checks the Qt canvas by its pixels: most tests draw on a small image through a canvas bound to a
 * painter, then compare what came out with a picture, a count of colours or another canvas. Draw
 * owns the image and the order of bind, draw and unbind, while Rgb and Picture turn the result
 * into something comparable. A test that needs a font sets it on its own canvas first and hands
 * that canvas to Draw, so the font has to outlast the binding. The number and caption fonts are
 * also held to fixed pixel limits, and one test compares digits drawn by a child process that Qt
 * scales.
 */
#include "linux/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <functional>

#include "core/look/style.h"
#include "core/ruler/scale.h"
#include "linux/fonts.h"
#include "tests/unit/support/test_canvases.h"
#include "tests/unit_linux/number_pictures.h"

namespace {

constexpr core::TColor kBack = 0x00102030;   // red 0x30, green 0x20, blue 0x10
constexpr core::TColor kPen = 0x000000FF;    // red
constexpr core::TColor kBrush = 0x0000FF00;  // green

// QColor::rgb() gives an opaque value, and so does reading a pixel of a Format_RGB32 image, so the
// tests can compare whole QRgb values without masking off the alpha.
QRgb Rgb(core::TColor c) {
  return linuxui::ToQColor(c).rgb();
}

// Draws on a fresh image filled with kBack, through the canvas bound to a painter on it.
QImage Draw(int width, int height, const std::function<void(linuxui::QtCanvas&)>& draw,
            linuxui::QtCanvas* canvas = nullptr) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Rgb(kBack));
  linuxui::QtCanvas own;
  // Without a canvas from the caller a new one is used, so no pen, brush or font carries over from
  // one picture to the next.
  linuxui::QtCanvas& c = canvas ? *canvas : own;
  QPainter painter(&image);
  c.Bind(painter, {0, 0, width, height});
  draw(c);
  c.Unbind();
  return image;
}

// The pixels of `image` that have colour `c`, as a picture of '#' and '.'.
std::string Picture(const QImage& image, core::TColor c) {
  std::string s;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) s += image.pixel(x, y) == Rgb(c) ? '#' : '.';
    // Each row ends in a newline, the last one too, so a picture of the wrong width or height also
    // fails the comparison.
    s += '\n';
  }
  return s;
}

TEST(QtCanvas, ColoursAreTheStylesTColorsWithUndefinedSystemColoursBlack) {
  EXPECT_EQ(linuxui::ToQColor(0x000000FF), QColor(255, 0, 0));
  // A TColor holds blue, green and red from high byte to low: F0, CA and A6 are blue 240, green
  // 202 and red 166, the reverse of QColor's order of arguments.
  EXPECT_EQ(linuxui::ToQColor(0x00F0CAA6), QColor(166, 202, 240));
  EXPECT_EQ(linuxui::ToQColor(core::clNone), QColor(0, 0, 0));
}

TEST(QtCanvas, RectangleOutlinesWithThePenAndFillsExactlyItsPixels) {
  const QImage image = Draw(8, 6, [](linuxui::QtCanvas& c) {
    c.SetBrushColor(kBrush);
    c.SetPenColor(kPen);
    // The right and bottom edges are left out: 1, 1, 6, 5 covers columns 1 to 5 and rows 1 to 4.
    // The one-pixel outline leaves 3 by 2 pixels for the brush, columns 2 to 4 of rows 2 and 3.
    c.Rectangle(1, 1, 6, 5);
  });
  EXPECT_EQ(Picture(image, kPen),
            "........\n"
            ".#####..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#####..\n"
            "........\n");
  EXPECT_EQ(Picture(image, kBrush),
            "........\n"
            "........\n"
            "..###...\n"
            "..###...\n"
            "........\n"
            "........\n");
}

TEST(QtCanvas, LinesLeaveOutTheirEndPixelInEveryDirection) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    const char* picture;
  };
  // The start pixel is drawn and the end pixel is not, so a line's length is the difference of its
  // coordinates: from row 5 up to row 1 it paints rows 5, 4, 3 and 2. A line that ends where it
  // starts paints nothing.
  const Case cases[] = {
      {"up, as a horizontal ruler's tick", 2, 5, 2, 1,
       "......\n......\n..#...\n..#...\n..#...\n..#...\n"},
      {"left, as a vertical ruler's tick", 5, 2, 1, 2,
       "......\n......\n..####\n......\n......\n......\n"},
      {"down", 1, 1, 1, 4, "......\n.#....\n.#....\n.#....\n......\n......\n"},
      {"right", 0, 3, 3, 3, "......\n......\n......\n###...\n......\n......\n"},
      {"nowhere", 3, 3, 3, 3, "......\n......\n......\n......\n......\n......\n"},
  };
  for (const Case& k : cases) {
    const QImage image = Draw(6, 6, [&](linuxui::QtCanvas& c) {
      c.SetPenColor(kPen);
      c.MoveTo(k.x1, k.y1);
      c.LineTo(k.x2, k.y2);
    });
    EXPECT_EQ(Picture(image, kPen), k.picture) << k.what;
  }
}

TEST(QtCanvas, TextFillsItsCellWithTheBrushThenDrawsInTheFontColour) {
  linuxui::QtCanvas canvas;
  canvas.SetFont(linuxui::ScaleNumberFont(1));
  // The text is measured before any painter is bound, and the same canvas then draws it, so the
  // cell checked below is the size the canvas itself reports.
  const int w = canvas.TextWidth("120");
  const int h = canvas.TextHeight("120");
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  const QImage image = Draw(
      40, 20,
      [](linuxui::QtCanvas& c) {
        c.SetBrushStyle(core::BrushStyle::Solid);
        c.SetBrushColor(kBrush);
        c.SetFontColor(kPen);
        c.TextOut(3, 2, "120");
      },
      &canvas);
  int brush = 0, font = 0, other = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inCell = x >= 3 && x < 3 + w && y >= 2 && y < 2 + h;
      const QRgb p = image.pixel(x, y);
      if (!inCell) {
        EXPECT_EQ(p, Rgb(kBack)) << "outside the cell at " << x << "," << y;
        continue;
      }
      brush += p == Rgb(kBrush);
      font += p == Rgb(kPen);
      // A smoothed glyph edge would be a blend of brush and font colour and land here.
      other += p != Rgb(kBrush) && p != Rgb(kPen);
    }
  }
  EXPECT_GT(brush, 0);
  EXPECT_GT(font, 0);
  EXPECT_EQ(other, 0) << "the digits are solid, in the font colour only";
}

TEST(QtCanvas, TheScaleNumbersFitBetweenTwoLongTicksAtEveryScale) {
  // The limits are device pixels and stay the same at each scale, so the font may not simply grow
  // with the scale: three digits stay under 20 pixels wide and a line within 14 high.
  for (const qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    linuxui::QtCanvas canvas;
    canvas.SetFont(linuxui::ScaleNumberFont(scale));
    EXPECT_LT(canvas.TextWidth("000"), 20) << "scale " << scale;
    EXPECT_LE(canvas.TextHeight("0"), 41 - 27) << "above the long ticks, scale " << scale;
  }
}

// Wherever Qt scales, it draws text unhinted unless asked otherwise, and solid digits drawn
// unhinted lose a stem: "80" read "BD". Drawn in a process that Qt scales, through the canvas on
// an image of that scale's device pixel ratio, the numbers are the digits a screen at 100 %
// shows in the same size.
TEST(QtCanvas, TheScaleNumbersAreTheUnscaledDigitsAtEveryScaleQtOffers) {
  struct Case {
    const char* variable;
    const char* value;
  };
  const Case cases[] = {
      {"QT_SCALE_FACTOR", "1.25"}, {"QT_SCALE_FACTOR", "1.5"},         {"QT_SCALE_FACTOR", "2"},
      {"QT_SCALE_FACTOR", "3"},    {"QT_SCREEN_SCALE_FACTORS", "1.5"},
  };
  const QStringList digits{QStringLiteral("0123456789")};
  for (const Case& c : cases) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"}) {
      // Scaling settings inherited from whoever runs the tests would mix with the case's own, so
      // all four are cleared before the one under test is set.
      environment.remove(QString::fromLatin1(scaling));
    }
    environment.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
    QProcess scaled;
    scaled.setProcessEnvironment(environment);
    scaled.start(QStringLiteral(SPANLET_NUMBER_PICTURES), digits);
    ASSERT_TRUE(scaled.waitForFinished(60000)) << c.variable << "=" << c.value;
    ASSERT_EQ(scaled.exitCode(), 0) << scaled.readAllStandardError().toStdString();
    const QString drawn = QString::fromUtf8(scaled.readAllStandardOutput());
    // Sections count from 0, so this is the second space-separated field of the child's output.
    const qreal scale = drawn.section(u' ', 1, 1).toDouble();
    // The expected picture is built from the scale the child reports, so a child that ignored the
    // variable has to be caught here, before the comparison.
    ASSERT_EQ(scale, QString::fromLatin1(c.value).toDouble()) << "the child's device pixel ratio";
    EXPECT_EQ(drawn.toStdString(), testing_support::NumberPictures(scale, digits).toStdString())
        << c.variable << "=" << c.value;
  }
}

// The captions grow with the screen, but the ruler is 60 device pixels high at every scale:
// their line ends where the numbers begin.
TEST(QtCanvas, TheCaptionsGrowWithTheScreenAsFarAsTheirLineHasRoom) {
  struct Case {
    const char* what;
    qreal scale;
    int lineHeight;
    int pixels;
  };
  // The size aimed at is 12 pixels times the scale, cut to what the line holds: 1.5 gives 18,
  // which fits, while 2.0 and 3.0 aim at 24 and 36 and get 22 and 20. Lack of room never takes it
  // below 12; only a scale under 1 does, as 0.75 gives 9.
  const Case cases[] = {
      {"100 %: the design size", 1.0, 26, 12},
      {"150 %: 18 pixels have room", 1.5, 25, 18},
      {"200 %: not 24 pixels, whose descenders reach the numbers", 2.0, 25, 22},
      {"300 %", 3.0, 24, 20},
      {"no room above the design size: the design size", 2.0, 10, 12},
      {"a screen below 100 %: smaller", 0.75, 26, 9},
  };
  for (const Case& c : cases) {
    const QFont font = linuxui::RulerLabelFont(c.scale, c.lineHeight);
    EXPECT_EQ(font.pixelSize(), c.pixels) << c.what;
    // Only sizes above 12 are promised to fit: with a line of 10 the font keeps its 12 pixels
    // whether or not they do.
    if (c.pixels > 12) {
      EXPECT_LE(QFontMetrics(font).height(), c.lineHeight) << c.what;
    }
  }
}

// The face on the Qt canvas has its ticks where the reference raster canvas has them, in the
// same colours, for every style and both orientations.
TEST(QtCanvas, TheScalesTicksMatchTheReferenceCanvasPixelForPixel) {
  const std::vector<core::TStyle> styles = core::BuiltInStyles();
  for (const core::TRulerDirection dir : {core::rdHorizontal, core::rdVertical}) {
    for (size_t i = 0; i < styles.size(); ++i) {
      const bool horizontal = dir == core::rdHorizontal;
      const int w = horizontal ? 237 : 110;
      const int h = horizontal ? 60 : 237;
      const core::ScaleFace face{dir, w, h, styles[i].Colors};
      linuxui::QtCanvas canvas;
      canvas.SetFont(linuxui::ScaleNumberFont(1));
      const QImage image = Draw(
          w, h, [&](linuxui::QtCanvas& c) { core::PaintScale(c, face); }, &canvas);
      testing_support::RasterCanvas reference(w, h);
      core::PaintScale(reference, face);
      // The band of the ticks, clear of the numbers: the 20 pixels nearest the ticked edge.
      int wrong = 0;
      for (int along = 0; along < (horizontal ? w : h); ++along) {
        for (int depth = 0; depth < 20; ++depth) {
          // The ticked edge is the bottom of a horizontal face and the right side of a vertical
          // one, so the band is rows 40 to 59 of 60, or columns 90 to 109 of 110.
          const int x = horizontal ? along : w - 20 + depth;
          const int y = horizontal ? h - 20 + depth : along;
          // Differences are counted, not reported one by one: the band has 237 by 20 pixels, and a
          // shifted tick would otherwise flood the output.
          wrong += image.pixel(x, y) != Rgb(reference.At(x, y));
        }
      }
      EXPECT_EQ(wrong, 0) << styles[i].Name << (horizontal ? " horizontal" : " vertical");
    }
  }
}

}  // namespace
