#pragma once
// A control placed on a window, as the layout sees it: its box, how it follows the window's
// client size (anchors), its caption, alignment and cursor, and the events it raises. The
// platform layer derives its drawn controls from this and supplies text measurement and
// repainting.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/geometry.h"

namespace core {

using TAnchors = uint8_t;
constexpr TAnchors akLeft = 1;
constexpr TAnchors akTop = 2;
constexpr TAnchors akRight = 4;
constexpr TAnchors akBottom = 8;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TCursor { crDefault, crSizeWE, crSizeNS, crHandPoint };
enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  int32_t Left() const { return bounds_.left; }
  int32_t Top() const { return bounds_.top; }
  int32_t Width() const { return bounds_.Width(); }
  int32_t Height() const { return bounds_.Height(); }
  const Rect& BoundsRect() const { return bounds_; }
  void SetLeft(int32_t v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int32_t v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int32_t v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int32_t v) { SetBounds(Left(), Top(), Width(), v); }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);

  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }

  // The owner tells a control the client size it lives in when it is added; from then on
  // anchors are measured against the size noted at the last placement.
  void AttachToClient(Size client);
  // The owner's client area now has this size: follow the anchors.
  void ClientResized(Size client);

  // The size `text` takes in the control's font, its lines parted by '\n'. The base has no font
  // to measure with: its own size.
  virtual Size MeasureText(std::string_view /*text*/) const { return {Width(), Height()}; }

  // Events, raised by the window's `ControlSurface` (core/ruler/control_surface.h).
  std::function<void()> OnClick;
  std::function<void(TMouseButton)> OnMouseDown;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

 protected:
  // Size the caption takes; auto-sized controls take it.
  Size MeasureCaption() const { return MeasureText(caption_); }
  // Something that shows changed; `oldBounds` is where the control was before.
  virtual void Changed(const Rect& /*oldBounds*/) {}
  // Re-measure an auto-sized control (after its font changed, say).
  void AdjustSize();

 private:
  void NoteAnchorReference();

  Rect bounds_;
  TAnchors anchors_ = akLeft | akTop;
  std::string caption_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool autoSize_ = false;
  TCursor cursor_ = TCursor::crDefault;
  Size client_;
  Point anchorOrigin_;
  Size anchorSize_;
  Size anchorClient_;
};

// Where an anchored control goes along one axis when its parent's extent changes from
// `refExtent` (noted with the control at `refPos`) to `extent`. Near side anchored only: stays;
// far side only: keeps its distance from the far edge; both: stretches (returns the new size
// through `size`); neither: keeps its centre at the same fraction, rounded half away from zero.
int32_t AnchoredPosition(bool nearSide, bool farSide, int32_t refPos, int32_t& size,
                         int32_t refSize, int32_t refExtent, int32_t extent);

}  // namespace core
