#pragma once
#include <functional>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TextLabel.h"

namespace Vexo {

class CoinProcAnim;
class JackPotController;
class LampsController;

// A won jackpot on its board: created under the board when the jackpot is won, it lights the
// board's highlights, flashes the title and a copy of the amount (so the board's own amount can
// go back to the start amount underneath), runs the lamps in sequence and fires the fountains in
// turn. Destroying it puts the board back as it was, with its lamps dark. Outside any board it
// does nothing.
class JackPotWin final : public Component {
public:
    // Seconds between one fountain's burst and the next, and the rest after the last.
    static constexpr float kFountainGap = 0.5f;
    static constexpr float kFountainPause = 2.0f;
    static constexpr float kClipDelay = 0.2f;
    static constexpr float kFlashTime = 1.0f; // one fade out and in

    // ---- Configuration (scene data)
    AudioClipPtr coinsClip; // played with every burst
    // Plays a clip after a delay through the scene's sound player, which sits above the wins.
    std::function<void(const AudioClipPtr& clip, float delay)> playClip;

    // ---- Taken from the board before the first frame
    TextLabel jackPotTitle;
    TextLabel jackPotAmount;
    TextLabel jackPotAmountTemp; // the flashing copy of the amount, owned by this effect
    std::vector<Ref<LampsController>> lamps;
    std::vector<Ref<CoinProcAnim>> coinsFountains;
    Ref<JackPotController> jpController;
    std::vector<TextLabel> rend; // the labels that flash
    std::vector<Color> colors;   // their colours before flashing, in the same order

    // true: the labels fade out and back in once a second until told to stop; false: stops that
    // and gives every label its colour back.
    void Flashing(bool flashing);

protected:
    // Takes over the board it was created under (see the class comment).
    void Start() override;
    // Gives the board back: highlights off, the amount label shown, the copy gone, lamps dark.
    void OnDestroy() override;

private:
    Routine FountainC();
};

} // namespace Vexo
