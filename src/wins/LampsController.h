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
class UiImage;

// A row of lamps that flashes in one of five modes, switched at any time by writing lampFlash.
// Each lamp gets a lit overlay that fades in, stays and fades out over it; a mode change puts
// every lamp out for a moment before the new mode starts.
class LampsController final : public Component {
public:
    // ---- Configuration (scene data)
    SpritePtr lampOn;                          // the lit-lamp picture laid over each lamp
    // The lit overlays in lamp order. Left empty, they are made at start over every sprite on this
    // object and below it (when lampOn is set).
    std::vector<Ref<SpriteRenderer>> lampsOn;
    // The same for lamps drawn as interface images (made over every image below this object when
    // there are no sprites); numbered after lampsOn.
    std::vector<Ref<UiImage>> uiLampsOn;
    LampsFlash lampFlash = LampsFlash::Random; // the requested mode

    // ---- State
    int enabledCount = 0;                      // overlays lit by a running lamp tween
    bool cancel = false;                       // torn down: the mode routine has ended
    LampsFlash lampFlashOld = LampsFlash::Random; // the mode last run

    int Count() const { return static_cast<int>(lampsOn.size() + uiLampsOn.size()); }
    bool IndexOk(int i) const { return i >= 0 && i < Count(); }
    // Lights lamp i for 1.2 × lightDuration seconds, fading over the first and last tenth. A lamp
    // out of range or already lit only calls back.
    void EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack = nullptr);
    // Ends the lamp tweens (their completions run) and puts every lamp out / lights every lamp.
    void DisableAll();
    void EnableAll();
    // Ends the flashing for good; also run when the controller goes.
    void CancelTween();
    // Overlays showing now.
    int LitCount() const;

protected:
    // Makes the overlays when none were given, puts them out and starts the mode routine.
    void Start() override;
    void OnDestroy() override;

private:
    Routine Flashing();
    void SetOverlay(int i, float alpha, bool active);
    // Lamp i's overlay object; null when there is none.
    GameObject* Overlay(int i) const;

    RoutineHandle flashing_;
};

} // namespace Vexo
