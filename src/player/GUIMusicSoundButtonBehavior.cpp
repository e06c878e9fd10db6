/*
 * Flips and displays one of SoundMaster's two switches, picked by soundOrMusic. Start and each
 * click end in Refresh, which reads the state back from SoundMaster and keeps no copy here, so a
 * change made elsewhere shows only at the next Refresh.
 */
#include "player/GUIMusicSoundButtonBehavior.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "player/SoundMaster.h"

namespace Vexo {

void GUIMusicSoundButtonBehavior::Start() {
    if (Button* button = GetComponent<Button>()) {
        // Clear also removes handlers that other components added earlier, so anything else
        // listening to this button has to subscribe after this point.
        button->onClick.Clear();
        Ref<GUIMusicSoundButtonBehavior> self(*this);
        button->onClick.Add([self] {
            if (GUIMusicSoundButtonBehavior* b = self.Get()) b->Button_Click();
        });
    }
    Refresh();
}

void GUIMusicSoundButtonBehavior::Button_Click() {
    if (SoundMaster* sound = SoundMaster::Instance()) {
        if (soundOrMusic == SoundMusic::Sound)
            sound->SetSound(!sound->SoundOn());
        else
            sound->SetMusic(!sound->MusicOn());
    }
    Refresh();
}

void GUIMusicSoundButtonBehavior::Refresh() {
    const SoundMaster* sound = SoundMaster::Instance();
    // Without a sound player both switches read as on, their stored default.
    const bool on = !sound || (soundOrMusic == SoundMusic::Sound ? sound->SoundOn() : sound->MusicOn());
    if (UiImage* own = GetComponent<UiImage>()) {
        // A missing sprite leaves the current picture in place, whereas the label below is set
        // even to an empty text.
        const SpritePtr& sprite = on ? buttonSpriteOn : buttonSpriteOff;
        if (sprite) own->sprite = sprite;
    }
    if (UiImage* icon = iconOnOff.Get()) {
        const SpritePtr& sprite = on ? iconSpriteOn : iconSpriteOff;
        if (sprite) icon->sprite = sprite;
    }
    if (UiText* text = textOnOff.Get()) text->SetText(on ? textOn : textOff);
}

} // namespace Vexo
