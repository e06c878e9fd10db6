#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class CoinProcAnim;
class LampsController;
class SceneCurve;
class TextRenderer;

// Keeps the effects room moving: fires its fountains in turn, sends a coin round its curve again
// and again, and walks one lamp row through every mode.
class EffectsRoom final : public Component {
public:
    std::vector<Ref<CoinProcAnim>> fountains;
    float fountainPause = 2.5f;   // seconds between bursts
    Ref<CoinProcAnim> traveller;  // its coin goes round the curve on its object
    Ref<LampsController> cycledRow;
    Ref<TextRenderer> cycledCaption; // names the mode the cycled row is in
    float modeTime = 3.0f;        // seconds in each mode of the cycled row

protected:
    void Start() override;

private:
    Routine Fountains();
    Routine Travel();
    Routine CycleModes();
};

} // namespace Vexo
