#pragma once
#include <cstdint>
#include <string>
#include "platform/Component.h"
#include "platform/Routine.h"

namespace Vexo {

class Button;

// Plays a machine by itself for tools and tests: presses the real spin button `spins` times, each
// time once the machine is idle again, answers popups as a player would (yes to a level-up
// reward, collect on a big win), then prints one JSON line with the tally and asks to quit.
class AutoPlayer final : public Component {
public:
    int spins = 0;
    bool quitWhenDone = true;

    // The tally, as printed.
    struct Tally {
        int spins = 0;
        int64_t coinsStart = 0;
        int64_t coinsEnd = 0;
        int64_t totalBet = 0;
        int64_t totalWon = 0;
        int64_t totalRewards = 0;
        int freeSpinsPlayed = 0;
        std::string stopReason; // empty when every spin was played
    };
    const Tally& tally() const { return tally_; }
    bool done() const { return done_; }
    std::string TallyJson() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Play();
    Routine AnswerPopups();
    Routine Tap(Button& button);
    bool MachineIdle() const;
    void PressSpin();

    Tally tally_;
    bool done_ = false;
    int startHandler_ = 0, winCalcHandler_ = 0, levelHandler_ = 0;
    int spinsStarted_ = 0;
};

} // namespace Vexo
