#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/base/Math.h"

namespace sf {

enum class ScrollAxis { Horizontal, Vertical };

/// A box that shows part of a larger content and scrolls it by dragging: a horizontal
/// row (the level buttons) or a vertical page (an upgrade list). The content is the
/// `content` child; its extent is the union of its children's boxes. Drawing and
/// touches are clipped to the view's box.
///
/// A drag that travels more than `dragThreshold` turns a touch into a scroll, and the
/// button it began on is not pressed.
class ScrollView : public ComponentBase<ScrollView> {
 public:
  static constexpr std::string_view kTypeName = "ScrollView";
  ScrollAxis axis = ScrollAxis::Horizontal;
  ObjectHandle content;
  float dragThreshold = 12;  ///< design units
  /// Fraction of the fling speed kept after one second.
  float deceleration = 0.05f;

  /// Scroll distance in design units from the start (0: first item in view).
  float Offset() const { return offset_; }
  /// How far the content can scroll (0 when it fits).
  float MaxOffset() const;
  void SetOffset(float offset);
  /// Scrolls so the child box's centre is as close to the view's centre as allowed.
  void ScrollTo(ObjectHandle child);

  /// Touch side: a drag moved by `delta` design units along any axis.
  void Drag(Vec2 delta, float seconds);
  void Release();
  bool IsDragging() const { return dragging_; }

  void Start() override;
  void Update(float dt) override;
  void Load(FieldReader& f) override;

 private:
  void Apply();
  float offset_ = 0;
  float velocity_ = 0;
  float baseContent_ = 0;  ///< the content's own local position along the axis
  bool baseKnown_ = false;
  bool dragging_ = false;
};

}  // namespace sf
