/*
 * Turns the raw report of a monitor into the id and pixel density that MonitorFacts carries.
 * FactsOf takes the id from the EDID where it holds one, and the density from
 * ReportedPixelsPerMetre, which goes down its sources in a fixed order. The density is not checked
 * for plausibility here; PixelsPerMetre in units.cpp does that before use.
 */
#include "core/measure/monitor_report.h"

#include <optional>
#include <utility>

#include "core/measure/monitor_id.h"

namespace core {
namespace {

double PerMetre(int32_t pixels, int32_t millimetres) {
  return pixels > 0 && millimetres > 0 ? pixels / (millimetres / 1000.0) : 0;
}

double ReportedPixelsPerMetre(const MonitorReport& r) {
  // The user's word stands as given, turned or not.
  if (r.userWidthMillimetres > 0) return PerMetre(r.bounds.Width(), r.userWidthMillimetres);
  if (const double connection = PixelsPerMetreOf(r.connectionSize); connection > 0) {
    return connection;
  }
  // Once the EDID gives a picture size its result is final, even when it is 0.
  if (const std::optional<Size> picture = EdidPictureSize(r.edid)) {
    return PixelsPerMetreOf({r.bounds, *picture});
  }
  // A device that shows other monitors too tells nothing of this one's size.
  if (r.deviceSize.pixels == r.bounds) return PixelsPerMetreOf(r.deviceSize);
  return 0;
}

}  // namespace

double PixelsPerMetreOf(const ReportedSize& size) {
  const int32_t width = size.pixels.Width(), height = size.pixels.Height();
  int32_t widthMm = size.millimetres.width, heightMm = size.millimetres.height;
  if (width <= 0 || height <= 0 || widthMm <= 0 || heightMm <= 0) return 0;
  // For 1080 x 1920 pixels reported with 600 x 340 mm the sides are swapped, so 1080 is divided by
  // 0.34 m, about 3176, not by 0.6 m.
  if ((width > height && widthMm < heightMm) || (width < height && widthMm > heightMm)) {
    std::swap(widthMm, heightMm);
  }
  return width / (widthMm / 1000.0);
}

MonitorFacts FactsOf(const MonitorReport& report) {
  MonitorFacts facts;
  const std::optional<std::string> reported = MonitorIdFromEdid(report.edid);
  facts.id = reported ? *reported
                      : MonitorIdFromName(report.connection, report.bounds.Width(),
                                          report.bounds.Height());
  facts.reportedPixelsPerMetre = ReportedPixelsPerMetre(report);
  return facts;
}

}  // namespace core
