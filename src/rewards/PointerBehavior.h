#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {
class AudioSource;
class SoundMaster;
class SpriteAnimation;
} // namespace Vexo

namespace VexoFW {

using namespace Vexo;

// The click of the wheel's pointer against the pegs. The pointer's flapping animation strikes a
// peg each time it comes round to its first frame.
class PointerBehavior final : public Component {
public:
    // ---- Configuration (scene data)
    AudioClipPtr pointerHit;

    SoundMaster* SSound() const;
    // One click, unless sound is off or the last click still sounds.
    void Hithandler();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Ref<AudioSource> audioSource_;
    Ref<SpriteAnimation> animation_;
    int lastFrame_ = 0;
};

} // namespace VexoFW
