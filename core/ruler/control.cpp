#include "core/ruler/control.h"

#include <cstdint>

namespace core {
namespace {

// Nearest whole number to num / den (den > 0), an exact half going away from zero.
int64_t RoundedQuotient(int64_t num, int64_t den) {
  if (num >= 0) return (2 * num + den) / (2 * den);
  return -((-2 * num + den) / (2 * den));
}

// Integer halving rounding down, as the anchors halve a control's size.
int64_t HalfDown(int64_t v) {
  return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

}  // namespace

int32_t AnchoredPosition(bool nearSide, bool farSide, int32_t refPos, int32_t& size,
                         int32_t refSize, int32_t refExtent, int32_t extent) {
  const int64_t delta = static_cast<int64_t>(extent) - refExtent;
  if (nearSide && farSide) {
    size = static_cast<int32_t>(refSize + delta);
    return refPos;
  }
  if (nearSide) return refPos;
  if (farSide) return static_cast<int32_t>(refPos + delta);
  // Centred: with no reference extent there is no fraction to keep.
  if (refExtent <= 0) return refPos;
  const int64_t half = HalfDown(size);
  const int64_t centre = RoundedQuotient((refPos + half) * static_cast<int64_t>(extent), refExtent);
  return static_cast<int32_t>(centre - half);
}

void Control::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  const Rect old = bounds_;
  const Rect now{left, top, left + width, top + height};
  // Placing a control where it stands keeps the anchors' reference: re-noting it there would
  // let each resize's rounding add up.
  if (old == now) return;
  bounds_ = now;
  NoteAnchorReference();
  Changed(old);
}

void Control::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  NoteAnchorReference();
}

void Control::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  if (autoSize_) AdjustSize();
  Changed(bounds_);
}

void Control::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed(bounds_);
}

void Control::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize_) AdjustSize();
}

void Control::AdjustSize() {
  const Size s = MeasureCaption();
  if (s.width == Width() && s.height == Height()) return;
  // A right-justified label keeps its right edge when its text grows or shrinks.
  const int32_t left =
      alignment_ == TAlignment::taRightJustify ? Left() + Width() - s.width : Left();
  SetBounds(left, Top(), s.width, s.height);
}

void Control::AttachToClient(Size client) {
  client_ = client;
  NoteAnchorReference();
}

void Control::ClientResized(Size client) {
  client_ = client;
  int32_t width = Width();
  int32_t height = Height();
  const int32_t left =
      AnchoredPosition(anchors_ & akLeft, anchors_ & akRight, anchorOrigin_.x, width,
                       anchorSize_.width, anchorClient_.width, client.width);
  const int32_t top =
      AnchoredPosition(anchors_ & akTop, anchors_ & akBottom, anchorOrigin_.y, height,
                       anchorSize_.height, anchorClient_.height, client.height);
  // Moving by the anchors keeps the reference noted at the last placement.
  const Rect old = bounds_;
  bounds_ = {left, top, left + width, top + height};
  if (!(old == bounds_)) Changed(old);
}

void Control::NoteAnchorReference() {
  anchorOrigin_ = {Left(), Top()};
  anchorSize_ = {Width(), Height()};
  anchorClient_ = client_;
}

}  // namespace core
