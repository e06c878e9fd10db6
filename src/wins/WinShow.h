#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "wins/WinPresentation.h"
#include "wins/WinShowSettings.h"

namespace Vexo {

class GameObject;
class LineBehavior;
class LinesController;
class SlotController;
class SlotSymbol;
class WinController;

// The machine's win show: after a winning spin it draws the winning lines and starts the stars on
// the winning symbols, then presents the wins one after another — every winning line with its
// symbols animated, then the jackpot symbols, then the scatter symbols — and repeats the whole
// pass until the next spin cancels it. Reads the results from the WinController on its object.
class WinShow final : public WinPresentation {
public:
    // ---- Configuration
    WinShowSettings settings;
    Ref<WinController> winController;   // whose results are shown (set by the builder)
    Ref<SlotController> slot;           // the machine, for its particles template (set by the builder)
    // While the wins are presented the other symbols on the reels are shaded with this tint, so
    // the winning ones stand out. White leaves them as they are.
    Color othersTint = Color(0.68f, 0.68f, 0.68f, 1);

    // ---- State
    bool winLineFlashing = false; // each line flashes and shows only during its own step (set by WinSymbolShow)

    // ---- WinPresentation
    void WinEffectsShow(bool flashingLines, bool showSymbolParticles) override;
    void WinSymbolShow(bool flashLine, LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                       std::function<void()> jackPotWinCallBack, std::function<void()> completeCallBack) override;
    void WinShowCancel() override;

    // Every line stops flashing and hides.
    void HideAllLines();

    // A show runs (first pass or repeats).
    bool IsShowing() const { return showing_; }
    // Passes finished since the show started, the first one included.
    int passesCompleted() const { return passesCompleted_; }

protected:
    void OnValidate() override;
    // The show goes with the component.
    void OnDestroy() override;

private:
    WinController* Controller() const;
    LinesController* Lines() const;
    const Prefab& ParticlesTemplate() const;
    bool UseScatter() const;
    // The first pass with the callbacks, completeCallBack after it, then silent passes until cancelled.
    Routine Show(LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                 std::function<void()> jackPotWinCallBack, std::function<void()> completeCallBack);
    // One pass: a step per winning line, then the jackpot step and the scatter step.
    Routine Pass(LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                 std::function<void()> jackPotWinCallBack);
    Routine PresentLine(Ref<LineBehavior> line, LineWinCallBack lineWinCallBack);
    Routine PresentSymbols(std::vector<Ref<SlotSymbol>> symbols, std::function<void()> callBack);
    Routine WaitTween(Ref<GameObject> target);
    void DestroyWinObjects(const std::vector<Ref<SlotSymbol>>& symbols);
    void DestroyScatterAndJackPotWinObjects();
    void CancelWaits();
    // Shades every reel tile that is not part of a win; Undim puts their tints back.
    void DimOthers();
    void Undim();
    // While one win is presented only its symbols stay lit, and only they sparkle.
    void Spotlight(const std::vector<Ref<SlotSymbol>>& lit);
    // Every tile a win of this spin lists.
    std::vector<Ref<SlotSymbol>> WinningSymbols() const;

    RoutineHandle show_;
    int symbolsPlaying_ = 0; // symbols of the jackpot or scatter step still animating
    std::vector<int> waits_; // tweens timing the symbol steps and idle passes
    Ref<LineBehavior> currentLine_; // the line whose step runs
    std::vector<std::pair<Ref<SlotSymbol>, Color>> dimmed_; // tiles shaded by the show, with their tints
    unsigned showToken_ = 0;        // changes with every show started and every cancel
    bool showing_ = false;
    bool particles_ = false; // the symbols' stars are on for this spin
    int passesCompleted_ = 0;
};

} // namespace Vexo
