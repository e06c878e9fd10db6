#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class UiImage;

// A plain fill bar (the scene loader's progress): its value is the image's fill amount.
class SimpleSlider final : public Component {
public:
    Ref<UiImage> fillImage; // optional

    // 0 without an image.
    float value() const;
    // Ignored without an image.
    void SetValue(float value);
};

} // namespace Vexo
