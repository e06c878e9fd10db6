/*
 * Keeps no value of its own: reads and writes go straight to the image's fill amount.
 */
#include "player/SimpleSlider.h"

#include "platform/ui/UiImage.h"

namespace Vexo {

float SimpleSlider::value() const {
    const UiImage* image = fillImage.Get();
    return image ? image->fillAmount : 0.0f;
}

void SimpleSlider::SetValue(float value) {
    if (UiImage* image = fillImage.Get()) image->fillAmount = value;
}

} // namespace Vexo
