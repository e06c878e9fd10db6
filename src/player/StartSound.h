#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace Vexo {

// A clip played once when the scene starts (a machine's jingle).
class StartSound final : public Component {
public:
    AudioClipPtr startClip;
    float delay = 0; // seconds

protected:
    void Start() override;
};

} // namespace Vexo
