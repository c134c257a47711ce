#pragma once
#include "platform/Behaviour.h"
#include "platform/ui/Text.h"

// Lines the object's active children up in a row or a column, in sibling order, each at its own
// length; across the line a child keeps its size and is aligned, unless its anchors stretch it
// that way: then it fills the room inside the padding. With fitContent the
// object's own length along the axis follows the children, so a scroll view's content grows with
// its rows. Applied by the UiSystem every frame before input and drawing (and by Arrange()).
class LayoutGroup : public Behaviour {
 public:
  enum class Axis { HORIZONTAL, VERTICAL };
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
  };

  Axis axis = Axis::VERTICAL;
  float spacing = 0.0f;  // canvas units between neighbours
  Padding padding;
  // Where the line of children sits in the free space (both axes).
  TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
  bool fitContent = false;

  LayoutGroup() { ++liveCount; }
  ~LayoutGroup() override { --liveCount; }

  // Places the children now.
  void Arrange();
  // Groups in existence.
  static int LiveCount() { return liveCount; }

 private:
  static inline int liveCount = 0;
};
