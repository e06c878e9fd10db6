#pragma once
#include <vector>
#include "platform/Ref.h"
#include "shell/PopUpsController.h"

namespace Vexo {

class UiImage;

// The settings window: volume up and down, shown as a row of segments (music and sound switches
// are GUIMusicSoundButtonBehavior buttons inside it).
class SettingsMenuController final : public PopUpsController {
public:
    std::vector<Ref<UiImage>> volume; // the segments, in order

    void SoundPlusButton_Click();
    void SoundMinusButton_Click();
    // Shows round(v × segments) segments, halves to even.
    void SetSoundButtVolume(float v);
    // Segment i is shown exactly when i < count.
    void SetVolume(int count);
    // Number of segments shown now.
    int ShownSegments() const;

    void RefreshWindow() override;
};

} // namespace Vexo
