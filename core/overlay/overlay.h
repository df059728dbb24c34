#pragma once
// What the ruler shows over its scale, beyond the scale itself: marks that stay where the user
// pinned them, guides at fixed fractions of its length, and the pointer marker, a hairline
// across the tick band where the pointer is, with its offset from the ruler's zero. Positions are
// device pixels along the ruler from its near end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/canvas.h"
#include "core/base/color.h"
#include "core/base/geometry.h"
#include "core/ruler/ruler_direction.h"
#include "core/ruler/scale.h"

namespace core {

// --- Guides: lines across the face at fractions of the live length. G steps through them in
// this order.
enum class Guides : uint8_t { kNone, kCenter, kThirds, kQuarters, kGolden };
inline constexpr Guides kAllGuides[] = {Guides::kNone, Guides::kCenter, Guides::kThirds,
                                        Guides::kQuarters, Guides::kGolden};
// The name in the settings file ("none", "center", "thirds", "quarters", "golden") and in the
// menu ("No Guides", "Center", "Thirds", "Quarters", "Golden Section").
std::string_view GuidesToken(Guides guides);
std::string_view GuidesCaption(Guides guides);
std::optional<Guides> GuidesFromToken(std::string_view token);
Guides NextGuides(Guides guides);
// Where the guides stand on a ruler `length` long: at 1/2; 1/3 and 2/3; 1/4, 1/2 and 3/4; and
// the golden section from either end (0.382 and 0.618 of the length), each rounded to the
// nearest pixel.
std::vector<int32_t> GuidePositions(Guides guides, int32_t length);

// --- Marks.
inline constexpr size_t kMaxMarks = 16;
// Marks as the settings file keeps them: the orientation they belong to, then their positions,
// "0:120,340,561".
std::string MarksToText(TRulerDirection direction, const std::vector<int32_t>& marks);
// The marks a settings value holds for a ruler of this orientation and length: positions that
// are whole numbers on the ruler (0 to `length`), the first kMaxMarks of them; none when the
// value belongs to the other orientation or is no such list.
std::vector<int32_t> MarksFromText(std::string_view text, TRulerDirection direction,
                                   int32_t length);

// --- Painting. Marks and guides stand in the tick band, where the ruler is read off, and never
// cross a number, the readout or a caption.
// Marks are green and the pointer marker magenta on every style; its offset is written white on
// a darker magenta, which it reads on.
inline constexpr TColor kMarkColor = 0x0000D200;
inline constexpr TColor kPointerColor = 0x00E600E6;
inline constexpr TColor kPointerTextColor = clWhite;
inline constexpr TColor kPointerTextBack = 0x00A000A0;
// Where the marker snapped to an edge beyond the ruler, its offset stands on dark green instead.
inline constexpr TColor kSnappedTextBack = 0x00006400;
// Guides are dashed in the colour that reads best on the face of those that no tick is drawn
// in: black or white, else cyan or orange (on the default style's dark face with its white
// ticks: cyan).
TColor GuideColor(const StyleColors& colors);

struct Overlay {
  std::vector<int32_t> marks;
  Guides guides = Guides::kNone;
  std::optional<int32_t> pointer;  // the pointer marker's position, while it shows
  std::string pointerText;         // its offset from the ruler's zero, in the ruler's unit
  std::vector<Rect> labels;        // the texts on the face its offset keeps clear of
  bool pointerSnapped = false;     // it stands on an edge beyond the ruler, not at the pointer
};

// Draws the guides, the marks and the pointer marker over a painted face, in that order; with
// `clip`, only what can reach it.
void PaintOverlay(Canvas& canvas, const ScaleFace& face, const Overlay& overlay,
                  std::optional<Rect> clip = std::nullopt);
// What the pointer marker at `position` with `text` covers, in client coordinates: its line and
// the box of its text. On a horizontal ruler the box stands in the tick band beside the line (on
// the side towards the ruler's middle near the far end); on a vertical one, left of the numbers
// below the line (above it near the far end), moved up or down past any of `labels` it would
// cover, to the side where it stays nearer the line. Repainting it there takes the marker away.
Rect PointerMarkerArea(Canvas& canvas, const ScaleFace& face, int32_t position,
                       std::string_view text, const std::vector<Rect>& labels = {});
// Where a mark or a guide at `position` lies: across the tick band.
Rect MarkLine(const ScaleFace& face, int32_t position);

}  // namespace core
