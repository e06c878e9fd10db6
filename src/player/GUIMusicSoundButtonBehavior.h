#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/SoundMusic.h"

namespace Vexo {

// A sound or music on/off button: a click flips the switch in the sound player and the button's
// picture, icon and label show the new state.
class GUIMusicSoundButtonBehavior final : public Component {
public:
    SoundMusic soundOrMusic = SoundMusic::Sound;
    Ref<UiImage> iconOnOff;
    Ref<UiText> textOnOff;
    SpritePtr buttonSpriteOn;
    SpritePtr buttonSpriteOff;
    SpritePtr iconSpriteOn;
    SpritePtr iconSpriteOff;
    std::string textOn;
    std::string textOff;

    void Button_Click();
    // Shows the switch's state on the elements that exist.
    void Refresh();

protected:
    // Takes over its button's clicks and shows the current state.
    void Start() override;
};

} // namespace Vexo
