/*
 * Turns a fill fraction into a segment count, then switches each segment on or off by its
 * position.
 */
#include "player/ProgressBarSlider.h"

#include <cmath>
#include "platform/ui/UiImage.h"

namespace Vexo {

int ProgressBarSlider::SegmentsFor(float f) {
    if (!(f > 0)) return 0; // NaN and negatives show none
    // A fill stored as about 0.7999999 gives 7.999999, which the added 0.001 lifts past 8 before
    // truncation.
    return static_cast<int>(std::trunc(static_cast<double>(f) * 10.0 + 1e-3));
}

void ProgressBarSlider::SetFillAmount(float f) {
    const int n = SegmentsFor(f);
    for (std::size_t i = 0; i < full.size(); ++i)
        if (UiImage* segment = full[i].Get()) segment->SetEnabled(n >= static_cast<int>(i) + 1);
}

} // namespace Vexo
