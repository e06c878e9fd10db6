#pragma once
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace Vexo {
class TextRenderer;
}

namespace VexoFW {

using namespace Vexo;

// One sector of a fortune wheel: the coins it pays, shown on its label, and what happens when it
// wins (effects, an event, a sound).
class Sector final : public Component {
public:
    // ---- Configuration (scene data)
    bool bigWin = false;
    std::vector<Prefab> hitTemplates;
    float destroyTime = 3.0f; // seconds each spawned effect lives
    Event<> hitEvent;
    AudioClipPtr hitSound;
    Ref<TextRenderer> textMesh; // the own label when unset

    int Coins() const { return coins_; }
    // Stores max(0, value) and shows it.
    void SetCoins(int value);
    bool BigWin() const { return bigWin; }

    // Shows the coins with a space between thousands: 2 500 000.
    void RefreshText();
    // The winning moment: the effects at `position`, then hitEvent.
    void PlayHit(Vector3 position);

    // "2 500 000" for 2500000.
    static std::string FormatCoins(int coins);

protected:
    void Start() override;
    void OnValidate() override;

private:
    int coins_ = 0;
};

} // namespace VexoFW
