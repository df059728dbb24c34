#pragma once
// What lies over the scale (core/overlay/overlay.h) as the ruler keeps it: the marks, the guides,
// the pointer marker and where the pointer is along the ruler; their keys in the settings file;
// what to repaint when they change; and the readout's span between marks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "core/base/screen.h"
#include "core/measure/measure_part.h"
#include "core/measure_tool/snap_row.h"
#include "core/overlay/overlay.h"
#include "core/ruler/ruler_direction.h"
#include "core/ruler/scale.h"
#include "core/settings/settings_part.h"
#include "core/settings/touched.h"

namespace core {

// What the overlay needs of the window system.
class OverlayWindow {
 public:
  virtual ~OverlayWindow() = default;
  // The surface the face is painted on. Inside the window's paint it draws; outside it only
  // measures text (in the font the scale's numbers are drawn in).
  virtual Canvas& FaceCanvas() = 0;
  // Marks an area (client coordinates) to be repainted; an empty one is ignored.
  virtual void Invalidate(const Rect& area) = 0;
};

// What the overlay needs of the ruler it lies on.
class OverlayHost {
 public:
  // The face as it is painted now.
  virtual ScaleFace Face() const = 0;
  // The orientation, and the length the ruler has in it (at start, the one it will be laid out
  // in).
  virtual TRulerDirection Direction() const = 0;
  virtual int32_t RememberedLength() const = 0;
  // What the readout measures changed.
  virtual void ReadoutChanged() = 0;
  // Where the face's texts stand (captions and readout), which the marker's offset keeps clear of.
  virtual std::vector<Rect> Labels() const = 0;
  // Where the ruler stands on the screen, and how far two pixels differ before one is an edge.
  virtual Rect OnScreen() const = 0;
  virtual int32_t EdgeTolerance() const = 0;

 protected:
  ~OverlayHost() = default;
};

// Why a mark was not pinned.
inline constexpr std::string_view kMarkNeedsPointer = "Point at the ruler to mark";
inline constexpr std::string_view kMarksFull = "16 marks at most";

// The keys in [Global]. Marks: those of a ruler of this orientation and length (MarksFromText);
// guides by name, none for a name no one knows; the pointer marker shown for 1 only.
inline constexpr std::string_view kMarksKey = "Marks";
inline constexpr std::string_view kGuidesKey = "Guides";
inline constexpr std::string_view kPointerMarkerKey = "PointerMarker";
inline constexpr std::string_view kSnapToEdgesKey = "SnapToEdges";
std::vector<int32_t> ReadMarks(const IniDocument& doc, TRulerDirection direction, int32_t length);
void WriteMarks(IniDocument& doc, TRulerDirection direction, const std::vector<int32_t>& marks);
Guides ReadGuides(const IniDocument& doc);
void WriteGuides(IniDocument& doc, Guides guides);
bool ReadPointerMarker(const IniDocument& doc);
void WritePointerMarker(IniDocument& doc, bool shown);

class OverlayPart : public SettingsPart {
 public:
  OverlayPart(OverlayWindow& window, OverlayHost& host, const MeasurePart& measure, Screen& screen)
      : window_(window), host_(host), measure_(measure), screen_(screen) {}

  void ReadSettings(const IniDocument& doc) override;
  void WriteSettings(IniDocument& doc) const override;

  const std::vector<int32_t>& Marks() const { return *marks_; }
  Guides CurrentGuides() const { return *guides_; }
  bool PointerMarkerShown() const { return *markerShown_; }
  bool SnapsToEdges() const { return *snap_; }

  // The pointer moved over the ruler (client coordinates), or left it.
  void PointerMoved(Point client);
  void PointerLeft();
  // A mark pinned where the pointer is (while it is over the ruler, up to kMaxMarks), on the edge
  // it snaps to unless `exact`; where there is nowhere for one to go, why. The last taken away,
  // all taken away.
  std::optional<std::string_view> AddMark(bool exact = false);
  void RemoveLastMark();
  void ClearMarks();
  void ShowPointerMarker(bool shown);
  void ChooseGuides(Guides guides);
  // Snapping to the edges in the row of screen pixels just beyond the tick edge (below a
  // horizontal ruler, right of a vertical one): the marker and M jump to the nearest within
  // kMarkSnapReach. Turned on, the row is read at once; `RulerAtRest` reads it again.
  void SnapToEdges(bool on);
  void RulerAtRest();

  // The ruler's length changed from `oldLength`: marks past a shorter ruler's end are gone.
  // True when the whole face must be painted again (the guides stand at fractions of it).
  bool Resized(int32_t oldLength);
  // The ruler is about to turn: marks are places along one orientation.
  void Turning();

  void Paint(Canvas& canvas, const ScaleFace& face, std::optional<Rect> clip) const;
  // Has the pointer marker, where it shows, painted again: its place follows the labels, so
  // before and after they change.
  void InvalidatePointerMarker();
  // The readout while there are marks: from the last one to the pointer, or between the last
  // two (from the ruler's zero to the only one) when the pointer is away. Nothing without marks.
  std::optional<std::string> Span(const ScaleFace& face) const;

 private:
  std::string PointerText(const ScaleFace& face) const;
  // The edge the pointer snaps to, while snapping is on and one is near; where the marker and M
  // stand for the pointer: on that edge, else at the pointer.
  std::optional<int32_t> SnappedEdge() const;
  std::optional<int32_t> MarkerPlace() const;
  void ReadSnapRow();
  void SnapChanged();
  void InvalidateLines(const std::vector<int32_t>& positions);
  void MarksChanged();

  OverlayWindow& window_;
  OverlayHost& host_;
  const MeasurePart& measure_;
  Screen& screen_;
  Touched<std::vector<int32_t>> marks_;
  Touched<Guides> guides_{Guides::kNone};
  Touched<bool> markerShown_{false};
  Touched<bool> snap_{false};
  SnapRow snapRow_;           // the edges beyond the ruler, as last read
  int32_t snapRowStart_ = 0;  // the position along the ruler of the row's first pixel
  std::optional<int32_t> pointer_;  // where the pointer is along the ruler, while over it
};

}  // namespace core
