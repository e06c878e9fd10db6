#pragma once
#include <cstdint>
#include <string>
#include "platform/Component.h"
#include "platform/Routine.h"

namespace Vexo {

class ChestMiniGamePU;
class GameObject;

class Button;

// Plays a machine by itself for tools and tests: presses the real spin button `spins` times, each
// time once the machine is idle again, answers popups as a player would (yes to a level-up
// reward, collect on a big win or a jackpot, a chest picked at random in the chest game and then
// collected), then prints one JSON line with the tally and asks to quit —
// with a failing exit code when it had to stop before every spin was played.
class AutoPlayer final : public Component {
public:
    int spins = 0;
    bool quitWhenDone = true;
    // Game seconds the machine may stay busy since the last spin started (or since autoplay began
    // waiting, if later) before autoplay gives up on it.
    float stuckSeconds = 600.0f;

    // The tally, as printed.
    struct Tally {
        int spins = 0;
        int64_t coinsStart = 0;
        int64_t coinsEnd = 0;
        int64_t totalBet = 0;
        int64_t totalWon = 0;
        int64_t totalRewards = 0;
        int freeSpinsPlayed = 0;
        // Jackpots won, each kind counted, and the coins they paid (part of totalWon).
        struct Jackpots {
            int mini = 0, maxi = 0, mega = 0;
            int64_t coins = 0;
        } jackpots;
        int64_t chestCoins = 0; // paid by bonus chests (part of totalRewards)
        double playSeconds = 0; // game time from the first spin's wait to the end: the pace of play
        bool complete = false;  // every spin played and the machine came to rest
        std::string stopReason; // why not, when it stopped early
    };
    const Tally& tally() const { return tally_; }
    bool done() const { return done_; }
    std::string TallyJson() const;
    // Ends the run now (the frame limit of a headless run): the tally says it stopped early, why,
    // and is printed as at a normal end. Does nothing once the run is over.
    void StopEarly(const std::string& reason);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Play();
    Routine AnswerPopups();
    Routine Tap(Button& button);
    Routine TapObject(GameObject& object);
    // A chest game: the player picks one chest, then collects once it has opened.
    Routine PlayChests(ChestMiniGamePU& game);
    bool MachineIdle() const;
    bool Stuck(double waitingSince) const;
    void PressSpin();
    void Finish();

    Tally tally_;
    bool done_ = false;
    int startHandler_ = 0, coinsHandler_ = 0;
    int spinsStarted_ = 0;
    double lastSpinStart_ = 0;
    double playStart_ = 0;
};

} // namespace Vexo
