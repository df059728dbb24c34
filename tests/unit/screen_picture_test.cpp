// Where the measure tool's picture comes from, the part of a whole-desktop screenshot that shows
// one monitor, and the sentences said when there is no picture.
#include "core/measure_tool/screen_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using core::NoPicture;
using core::PictureSource;
using core::Rect;
using core::Size;

// Where x is true, xwayland alone decides: false means the X server, true means the portal, and
// waylandDisplay changes nothing. Where x is false, waylandDisplay decides, and with no flag set
// at all the answer falls back to the X server.
TEST(PictureSourceTest, OnlyARealXServerIsRead) {
  struct Case {
    bool x, xwayland, waylandDisplay;
    PictureSource source;
  };
  const Case cases[] = {
      {true, false, false, PictureSource::kXServer},
      // WAYLAND_DISPLAY left over in the environment of an X session: the X server is real.
      {true, false, true, PictureSource::kXServer},
      // XWayland, even where WAYLAND_DISPLAY did not reach the program.
      {true, true, false, PictureSource::kScreenshotPortal},
      {true, true, true, PictureSource::kScreenshotPortal},
      // Qt on its Wayland platform.
      {false, false, true, PictureSource::kScreenshotPortal},
      {false, false, false, PictureSource::kXServer},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::PictureSourceFor(c.x, c.xwayland, c.waylandDisplay), c.source)
        << c.x << c.xwayland << c.waylandDisplay;
  }
}

// The list is written out by hand, so a reason added to NoPicture is checked here only once it is
// added to it too.
TEST(WhyNoPictureTest, EachReasonIsItsOwnPlainSentence) {
  const NoPicture reasons[] = {
      NoPicture::kXServerGivesNone, NoPicture::kPortalNotRunning, NoPicture::kPortalHasNoScreenshot,
      NoPicture::kPortalFailed,     NoPicture::kRefused,          NoPicture::kCancelled,
      NoPicture::kNoAnswer,         NoPicture::kUnreadable};
  std::set<std::string> seen;
  const std::string start = "No screen picture on this desktop: ";
  for (NoPicture r : reasons) {
    const std::string why = core::WhyNoPicture(r);
    // rfind with start position 0 can match only at the front, so it returns 0 for a sentence with
    // the shared opening and npos for one without it.
    EXPECT_EQ(why.rfind(start, 0), 0u) << why;
    EXPECT_GT(why.size(), start.size()) << why;
    EXPECT_NE(why.back(), '.') << "the error box ends the sentence: " << why;
    // insert reports false in second when the set already holds the sentence, which is how two
    // reasons sharing one wording are caught.
    EXPECT_TRUE(seen.insert(why).second) << "said twice: " << why;
  }
  // The one the Linux ruler said before the portal, kept word for word.
  EXPECT_EQ(core::WhyNoPicture(NoPicture::kXServerGivesNone),
            "No screen picture on this desktop: the X server gives no pixels of the screen");
}

// The monitor's edges are taken relative to the desktop's corner, scaled by picture size over
// desktop size, rounded and clipped to the picture. With half the pixels, 1920 becomes 1920 * 1920
// / 3840 = 960; in the rounding case 100 * 200 / 300 = 66.67 becomes 67.
TEST(MonitorInDesktopPictureTest, CropsTheMonitorScaledToThePicture) {
  struct Case {
    const char* name;
    Rect monitor, desktop;
    Size picture;
    // In pixels of the picture, while monitor and desktop are in desktop coordinates, which may be
    // negative. Where nothing is left to show, it must equal a default Rect.
    Rect part;
  };
  const Rect twoSideBySide{0, 0, 3840, 1080};
  const Case cases[] = {
      {"one monitor, same size",
       {0, 0, 1024, 768},
       {0, 0, 1024, 768},
       {1024, 768},
       {0, 0, 1024, 768}},
      {"right of two, same size",
       {1920, 0, 3840, 1080},
       twoSideBySide,
       {3840, 1080},
       {1920, 0, 3840, 1080}},
      {"desktop not at 0, 0",
       {-1280, 0, 0, 1024},
       {-1280, 0, 1920, 1080},
       {3200, 1080},
       {0, 0, 1280, 1024}},
      {"the portal gives twice the pixels",
       {1920, 0, 3840, 1080},
       twoSideBySide,
       {7680, 2160},
       {3840, 0, 7680, 2160}},
      {"the portal gives half the pixels",
       {1920, 0, 3840, 1080},
       twoSideBySide,
       {1920, 540},
       {960, 0, 1920, 540}},
      {"edges round to the nearest pixel",
       {0, 0, 100, 100},
       {0, 0, 300, 300},
       {200, 200},
       {0, 0, 67, 67}},
      {"a monitor larger than the picture is clipped",
       {0, 0, 1200, 800},
       {0, 0, 1024, 768},
       {1024, 768},
       {0, 0, 1024, 768}},
      {"a monitor off the picture gives nothing",
       {2000, 0, 2400, 300},
       {0, 0, 1024, 768},
       {1024, 768},
       {}},
      {"an empty picture gives nothing", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0}, {}},
      {"an empty desktop gives nothing", {0, 0, 1024, 768}, {}, {1024, 768}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::MonitorInDesktopPicture(c.monitor, c.desktop, c.picture), c.part) << c.name;
  }
}

}  // namespace
