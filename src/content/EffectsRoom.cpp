/*
 * Runs three endless routines side by side from Start: one for the fountains, one for the
 * travelling coin and one for the lamp row that changes mode. They share no state, and the travel
 * and mode loops look their targets up again on each pass, so either ends quietly once its object
 * is gone.
 */
#include "content/EffectsRoom.h"

#include "anim/SceneCurve.h"
#include "platform/GameObject.h"
#include "platform/TextRenderer.h"
#include "wins/CoinProcAnim.h"
#include "wins/LampsController.h"

namespace Vexo {

void EffectsRoom::Start() {
    StartRoutine(Fountains());
    StartRoutine(Travel());
    StartRoutine(CycleModes());
}

Routine EffectsRoom::Fountains() {
    co_await WaitSeconds(0.3f);
    co_await CoinProcAnim::Bursts(fountains, 0.5f, fountainPause);
}

Routine EffectsRoom::Travel() {
    for (;;) {
        CoinProcAnim* fountain = traveller.Get();
        SceneCurve* curve = fountain ? fountain->GetComponent<SceneCurve>() : nullptr;
        // The curve must sit on the same object as the traveller, and the coin must be set.
        if (!curve || !fountain->coin) co_return;
        co_await SceneCurve::Travel(Ref<SceneCurve>(curve), fountain->coin, Ref<GameObject>(curve->gameObject()),
                                    fountain->startSpeed, fountain->endSpeed, 0.4f);
    }
}

Routine EffectsRoom::CycleModes() {
    const struct {
        LampsFlash mode;
        const char* name;
    } modes[] = {{LampsFlash::Random, "Random"},
                 {LampsFlash::All, "All"},
                 {LampsFlash::Sequence, "Sequence"},
                 {LampsFlash::NoneEnabled, "Steady on"},
                 {LampsFlash::NoneDisabled, "Off"}};
    // The 5 is the number of entries in modes and has to change with them.
    for (int i = 0;; i = (i + 1) % 5) {
        LampsController* row = cycledRow.Get();
        if (!row) co_return;
        row->lampFlash = modes[i].mode;
        if (TextRenderer* caption = cycledCaption.Get()) caption->text = std::string("Cycling: ") + modes[i].name;
        co_await WaitSeconds(modeTime);
    }
}

} // namespace Vexo
