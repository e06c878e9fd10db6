#pragma once
#include "platform/Component.h"

namespace Vexo {

// Clips everything on and below its object to the object's rectangle (its screen bounding box):
// sliding panels and banners disappear at the edge of their frame, and clipped-away parts cannot
// be hit. The canvas reads it while walking the tree; disable it to stop clipping.
class UiMask final : public Component {};

} // namespace Vexo
