#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class UiImage;

// A bar of ten segments (the volume bar): a fill of f shows the first trunc(f × 10) segments.
class ProgressBarSlider final : public Component {
public:
    std::vector<Ref<UiImage>> full; // the segments in order; missing ones are skipped

    void SetFillAmount(float f);
    // How many segments a fill shows. A step-built value such as 1 − 0.1 − 0.1 lands a hair under
    // 0.8 in float; it still shows eight.
    static int SegmentsFor(float f);
};

} // namespace Vexo
