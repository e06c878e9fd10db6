#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace Vexo {

class Button;
class CoinProcAnim;
class UiImage;
class UiText;

// One chest of the bonus chest game, on its button: it pops in, and when picked it squashes,
// bounces, opens, glows, throws its coins and shows what it held. The chest game deals its coins
// and decides which chest may open; a chest on its own opens when tapped.
class ChestBehavior final : public Component {
public:
    // ---- Configuration (scene data)
    Ref<UiImage> chestLight;          // glow shown behind the opened chest
    SpritePtr closedChest;            // the closed look (the button's picture as built)
    SpritePtr openedChest;            // put on the chest's picture at the reveal
    Ref<CoinProcAnim> coinsFountain;  // coins bursting out at the reveal
    Ref<GameObject> coinsFountainPosition; // where the fountain goes before it plays
    Ref<UiText> coinsText;            // shows the coins once opened
    Ref<GameObject> coinsPlate;       // the plate behind that label, shown with it
    Ref<GameObject> mod_block_close_image; // covers the window's close button until a chest opens
    bool move = false;                // also drop the chest a little while it opens
    float moveDrop = 15;              // canvas pixels of that drop

    // ---- State
    int Coins() const { return coins_; }
    void SetCoins(int coins) { coins_ = coins; }
    bool IsScaledIn() const { return scaledIn_; }
    bool IsOpening() const { return opening_; }
    bool IsRevealed() const { return revealed_; }

    // From nothing to full size with a bounce over 0.5 s, after `delay` seconds.
    void ScaleOut(std::function<void()> completeCallBack, float delay);
    // Squash, bounce, reveal; once per chest (a second call only calls back at once).
    void Open(std::function<void()> completeCallBack);
    // The button's tap: asks the chest game around it, or opens when there is none.
    void Click();

    // The steps of ScaleOut and Open, for routines that wait on them.
    Routine ScaleIn(float delay);
    Routine Opening();

protected:
    void Start() override;

private:
    Routine ScaleInThen(float delay, std::function<void()> completeCallBack);
    Routine OpeningThen(std::function<void()> completeCallBack);
    Routine Glow();
    void Reveal();
    void SetScale(Vector3 scale);

    int coins_ = 0;
    bool scaledIn_ = false;
    bool opening_ = false;
    bool revealed_ = false;
};

} // namespace Vexo
