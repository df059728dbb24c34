#pragma once
// The ruler window's controls, as every front-end holds them: the four caption labels and the
// grip, by name, and how they are loaded and scaled from the design in core/ruler/ruler_resource.h.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/ruler/control.h"
#include "core/text/text_scale.h"

namespace core {

// The caption labels on the ruler: "Spanlet" (opens About), "Exit", "Minimize" and the length
// readout.
enum class RulerLabel : uint8_t { kAbout, kExit, kMinimize, kReadout };
inline constexpr RulerLabel kAllRulerLabels[] = {RulerLabel::kAbout, RulerLabel::kExit,
                                                 RulerLabel::kMinimize, RulerLabel::kReadout};

// A front-end's own labels by name; `L` is its label class.
template <typename L>
class RulerLabelSet {
 public:
  RulerLabelSet(L& about, L& exit, L& minimize, L& readout)
      : labels_{&about, &exit, &minimize, &readout} {}
  L& operator[](RulerLabel name) const { return *labels_[static_cast<size_t>(name)]; }

 private:
  std::array<L*, std::size(kAllRulerLabels)> labels_;
};

struct RulerControls {
  Control& about;
  Control& exit;
  Control& minimize;
  Control& grip;  // the resize grip at the far end
  Control& readout;

  template <typename L>
  RulerControls(const RulerLabelSet<L>& labels, Control& grip)
      : RulerControls(labels[RulerLabel::kAbout], labels[RulerLabel::kExit],
                      labels[RulerLabel::kMinimize], grip, labels[RulerLabel::kReadout]) {}
  RulerControls(Control& about, Control& exit, Control& minimize, Control& grip, Control& readout)
      : about(about), exit(exit), minimize(minimize), grip(grip), readout(readout) {}

  Control& Label(RulerLabel name) const;
};

// Gives the controls their captions, alignment, anchors and cursors as loaded and places them
// at their design boxes scaled by `ratio` (the labels' fonts must be set first: a label that
// sizes itself to its caption measures it).
void LoadRulerControls(const RulerControls& controls, Ratio ratio);
// Places the controls at their design boxes scaled by `ratio`, as when the screen's scale
// changes. A label that sizes itself to its caption keeps its measured size, at the edge its
// alignment holds.
void PlaceRulerControls(const RulerControls& controls, Ratio ratio);

}  // namespace core
