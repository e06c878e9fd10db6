#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

namespace Vexo {

// Plays a click sound when its button is clicked: its own clip, or the common click.
class ButtonClickSound final : public Component {
public:
    AudioClipPtr clickSound; // optional
    Ref<Button> b;           // found on the object at start

    void ClickSound();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int handlerId_ = 0;
};

} // namespace Vexo
