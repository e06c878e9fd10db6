#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "wins/LampsFlash.h"

namespace Vexo {
class SpriteRenderer;
}

namespace VexoFW {

using namespace Vexo;

// A ring of lamps (the sprites below this object) that flash by mode. Each lamp gets a lit
// overlay that fades in and out over it.
class LampsControllerGUI final : public Component {
public:
    // ---- Configuration (scene data)
    SpritePtr lampOn;
    LampsFlash lampFlash = LampsFlash::Random;

    // Lights overlay i for 1.2 × lightDuration with a fade at each end; an invalid or lit lamp
    // only calls back.
    void EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack = nullptr);
    bool IndexOk(int i) const;
    void EnableAll();
    void DisableAll();
    // Ends the flashing.
    void CancelTween();

    int enabledCount() const { return enabledCount_; }
    const std::vector<Ref<SpriteRenderer>>& lampsOn() const { return lampsOn_; }
    // How many overlays are showing now.
    int LitCount() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Flashing();
    void SetOverlay(int i, float alpha, bool active);

    std::vector<Ref<SpriteRenderer>> lampsOn_;
    int enabledCount_ = 0;
    bool cancel_ = false;
    LampsFlash lampFlashOld_ = LampsFlash::Random;
};

} // namespace VexoFW
