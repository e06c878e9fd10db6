/*
 * Ties the button found on the same object to SoundMaster; the handler id from Start is kept so
 * that OnDestroy can remove the subscription.
 */
#include "player/ButtonClickSound.h"

#include "platform/GameObject.h"
#include "player/SoundMaster.h"

namespace Vexo {

void ButtonClickSound::Start() {
    b = Ref<Button>(GetComponent<Button>());
    Button* button = b.Get();
    if (!button) return;
    // An id of 0 means not subscribed. Dropping an earlier handler first keeps a repeated Start
    // from playing the sound twice per click.
    if (handlerId_) button->onClick.Remove(handlerId_);
    Ref<ButtonClickSound> self(*this);
    handlerId_ = button->onClick.Add([self] {
        if (ButtonClickSound* s = self.Get()) s->ClickSound();
    });
}

void ButtonClickSound::OnDestroy() {
    if (Button* button = b.Get(); button && handlerId_) button->onClick.Remove(handlerId_);
    handlerId_ = 0;
}

void ButtonClickSound::ClickSound() {
    SoundMaster* sound = SoundMaster::Instance();
    if (!sound) return;
    if (clickSound)
        sound->PlayClip(0, clickSound);
    else
        sound->SoundPlayClick(0, nullptr);
}

} // namespace Vexo
