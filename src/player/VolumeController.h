#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "player/ProgressBarSlider.h"

namespace Vexo {

class SoundMaster;

// The volume buttons and the segmented volume bar of the settings window.
class VolumeController final : public Component {
public:
    Ref<ProgressBarSlider> barSlider;

    // Volume up / down by a tenth (clamped to 0..1 by the sound player).
    void VolumePlusButton_Click();
    void VolumeMinusButton_Click();

protected:
    // Waits for the sound player, shows its volume and follows its changes.
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForSoundPlayer();
    void ChangeVolumeHandler(float volume);

    Ref<SoundMaster> subscribedTo_;
    int handlerId_ = 0;
};

} // namespace Vexo
