/*
 * Presents a spin's wins as a coroutine that runs one pass with callbacks and then repeats silent
 * passes until it is cancelled. WinEffectsShow sets up lines and stars; WinSymbolShow starts Show,
 * which awaits Pass, which in turn awaits PresentLine or PresentSymbols for each win. Every step
 * calls Spotlight to shade the other tiles, and dimmed_ keeps the tints that Undim restores.
 * WinShowCancel undoes what the members record: the running line, the pending tweens and the
 * shaded tiles. showToken_ tells a show resuming from its completion callback whether it is still
 * the current one.
 */
#include "wins/WinShow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "anim/SimpleTween.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "wins/LineBehavior.h"
#include "wins/LinesController.h"
#include "wins/WinController.h"

namespace Vexo {

namespace {
} // namespace

// ---------------------------------------------------------------------------------------------
// Neighbours

WinController* WinShow::Controller() const { return winController.Get(); }

LinesController* WinShow::Lines() const {
    const WinController* c = Controller();
    return c ? c->linesController.Get() : nullptr;
}

const Prefab& WinShow::ParticlesTemplate() const {
    // The function returns a reference, so the fallback must outlive the call; hence a static
    // empty template.
    static const Prefab none;
    const SlotController* s = slot.Get();
    return s ? s->particlesStars : none;
}

bool WinShow::UseScatter() const {
    const WinController* c = Controller();
    return c && c->useScatter();
}

void WinShow::OnValidate() { WinShowSettings::Table().Clamp(settings); }

void WinShow::OnDestroy() { WinShowCancel(); }

// ---------------------------------------------------------------------------------------------
// Lines and particles

void WinShow::HideAllLines() {
    if (WinController* c = Controller()) c->HideAllLines();
}

void WinShow::WinEffectsShow(bool flashingLines, bool showSymbolParticles) {
    // Kept for Spotlight, which moves the stars from win to win only when this is set. For that,
    // this method has to run before WinSymbolShow.
    particles_ = showSymbolParticles;
    HideAllLines();
    if (const LinesController* lines = Lines()) {
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get(); l && l->IsWinningLine()) {
                // With flashingLines false the winning lines stay hidden here; WinSymbolShow with
                // flashLine set then reveals each one during its own step.
                l->SetLineVisible(flashingLines);
                l->LineFlashing(flashingLines);
            }
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get()) l->ShowWinSymbolsParticles(showSymbolParticles);
    }
    const WinController* c = Controller();
    if (!c) return;
    const Prefab& particles = ParticlesTemplate();
    if (UseScatter())
        for (const Ref<SlotSymbol>& symbol : c->scatterWinSymbols())
            if (SlotSymbol* s = symbol.Get()) s->ShowParticles(showSymbolParticles, particles);
    if (const auto& jackPot = c->jackPotWinSymbols())
        for (const Ref<SlotSymbol>& symbol : *jackPot)
            if (SlotSymbol* s = symbol.Get()) s->ShowParticles(showSymbolParticles, particles);
}

// ---------------------------------------------------------------------------------------------
// The show

void WinShow::WinSymbolShow(bool flashLine, LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                            std::function<void()> jackPotWinCallBack, std::function<void()> completeCallBack) {
    winLineFlashing = flashLine;
    StopRoutine(show_);
    // Changed before the new routine starts, so an older show that restarted itself from its
    // completion callback sees a different token and ends.
    ++showToken_;
    showing_ = true;
    passesCompleted_ = 0;
    DimOthers();
    show_ = StartRoutine(Show(std::move(lineWinCallBack), std::move(scatterWinCallBack), std::move(jackPotWinCallBack),
                              std::move(completeCallBack)));
}

Routine WinShow::Show(LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                      std::function<void()> jackPotWinCallBack, std::function<void()> completeCallBack) {
    // Taken before the first await. If this show holds 4 and the completion callback cancels or
    // restarts, the member becomes 5 and the loop below is not entered.
    const unsigned token = showToken_;
    co_await Pass(lineWinCallBack, scatterWinCallBack, jackPotWinCallBack);
    ++passesCompleted_;
    if (completeCallBack) completeCallBack();
    if (showToken_ != token) co_return; // the completion cancelled or restarted the show

    for (;;) {
        // Clear what the last pass left on the symbols, then a silent pass.
        if (const LinesController* lines = Lines())
            for (const Ref<LineBehavior>& line : lines->Lines())
                if (LineBehavior* l = line.Get()) l->LineWinCancel();
        DestroyScatterAndJackPotWinObjects();
        const long frame = Time::frameCount();
        co_await Pass(nullptr, nullptr, nullptr);
        ++passesCompleted_;
        // A pass with nothing timed in it ends in the frame it began: the next one waits a step's
        // time instead of restarting at once, over and over, within the frame.
        if (Time::frameCount() == frame) co_await WaitTween(Ref<GameObject>(gameObject()));
    }
}

Routine WinShow::Pass(LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                      std::function<void()> jackPotWinCallBack) {
    // Also drops the ids of waits that have already finished, so the list does not grow from pass
    // to pass.
    CancelWaits();
    // Repeated for each pass because the settings are public and may have been changed while the
    // show was running.
    WinShowSettings::Table().Clamp(settings);
    // What this pass presents, as it stands when the pass begins.
    std::vector<Ref<LineBehavior>> winning;
    if (const LinesController* lines = Lines())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (const LineBehavior* l = line.Get(); l && l->IsWinningLine()) winning.push_back(line);
    // Copies, not references: the steps below span many frames, and the controller's lists may
    // change meanwhile. An empty list counts as no win, so it gets neither a step nor a callback.
    std::optional<std::vector<Ref<SlotSymbol>>> jackPot, scatter;
    if (const WinController* c = Controller()) {
        if (const auto& symbols = c->jackPotWinSymbols(); symbols && !symbols->empty()) jackPot = *symbols;
        if (UseScatter() && !c->scatterWinSymbols().empty()) scatter = c->scatterWinSymbols();
    }

    for (const Ref<LineBehavior>& line : winning) co_await PresentLine(line, lineWinCallBack);
    if (jackPot) co_await PresentSymbols(*jackPot, jackPotWinCallBack);
    if (scatter) co_await PresentSymbols(*scatter, scatterWinCallBack);
}

// One winning line: flashing during its own step when so set, its symbols animated for a step.
Routine WinShow::PresentLine(Ref<LineBehavior> lineRef, LineWinCallBack lineWinCallBack) {
    LineBehavior* line = lineRef.Get();
    // The line may have disappeared while earlier steps ran; its step is then skipped without a
    // callback.
    if (!line) co_return;
    if (winLineFlashing) {
        line->LineFlashing(true);
        line->SetLineVisible(true);
    }
    // Lets WinShowCancel switch off this line's flashing if the show is stopped in the middle of
    // the step.
    currentLine_ = lineRef;
    if (line->win) Spotlight(line->win->Symbols());
    co_await WaitCallback([&](WaitCallback::Resume resume) {
        line->LineWinPlay(settings.winTag, settings.lineWinShowTime,
                          [resume = std::move(resume)](const WinData*) { resume(); });
    });
    // Looked up again because the line may have been destroyed during the wait, which would leave
    // the earlier pointer dangling.
    LineBehavior* done = lineRef.Get();
    if (done && winLineFlashing) {
        done->LineFlashing(false);
        done->SetLineVisible(false);
    }
    currentLine_ = Ref<LineBehavior>();
    if (lineWinCallBack && done && done->win) lineWinCallBack(*done->win);
}

// The symbols of a scatter or jackpot win, all at once for one step.
Routine WinShow::PresentSymbols(std::vector<Ref<SlotSymbol>> symbols, std::function<void()> callBack) {
    Spotlight(symbols);
    // A step cut short can leave a remainder. With 2 left over, three new symbols would count from
    // 5 down to 2 and the step would never resume.
    symbolsPlaying_ = 0;
    co_await WaitCallback([&](WaitCallback::Resume resume) {
        // The tween callbacks may outlive the component, so they go through a Ref rather than a
        // bare this.
        const Ref<WinShow> self(*this);
        for (const Ref<SlotSymbol>& symbol : symbols) {
            SlotSymbol* s = symbol.Get();
            if (!s) continue;
            s->ShowWinTemplate(settings.winTag);
            ++symbolsPlaying_;
            // The step's length comes from this tween, not from the win animation. One tween runs
            // per live symbol, and the last to complete resumes the step.
            const int id = SimpleTween::Value(Ref<GameObject>(s->gameObject()), 0.0f, 1.0f, settings.lineWinShowTime)
                               .AddCompleteCallBack([self, resume] {
                                   WinShow* show = self.Get();
                                   if (show && --show->symbolsPlaying_ == 0) resume();
                               })
                               .ID();
            waits_.push_back(id);
        }
        // With no live symbol there is no tween to resume the step, so it has to be done here or
        // the pass would hang.
        if (symbolsPlaying_ == 0) resume();
    });
    if (callBack) callBack();
}

// A step's time on a tween of `target`, cancelled with the show.
Routine WinShow::WaitTween(Ref<GameObject> target) {
    co_await WaitCallback([&](WaitCallback::Resume resume) {
        waits_.push_back(
            SimpleTween::Value(target, 0.0f, 1.0f, settings.lineWinShowTime).AddCompleteCallBack(std::move(resume)).ID());
    });
}

void WinShow::DestroyWinObjects(const std::vector<Ref<SlotSymbol>>& symbols) {
    for (const Ref<SlotSymbol>& symbol : symbols)
        if (SlotSymbol* s = symbol.Get()) s->DestroyWinObject();
}

void WinShow::DestroyScatterAndJackPotWinObjects() {
    const WinController* c = Controller();
    if (!c) return;
    if (UseScatter()) DestroyWinObjects(c->scatterWinSymbols());
    if (const auto& jackPot = c->jackPotWinSymbols()) DestroyWinObjects(*jackPot);
}

void WinShow::CancelWaits() {
    // Swapping first leaves the member empty before any cancel call runs, so the loop works on a
    // list nothing else touches.
    std::vector<int> waits;
    waits.swap(waits_);
    for (int id : waits) SimpleTween::Cancel(id, false);
}

// A tile shared by two winning lines is listed twice. The callers only search the list, test it
// for emptiness or switch stars off, so duplicates do no harm.
std::vector<Ref<SlotSymbol>> WinShow::WinningSymbols() const {
    std::vector<Ref<SlotSymbol>> winning;
    const WinController* c = Controller();
    if (!c) return winning;
    if (const LinesController* lines = Lines())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (const LineBehavior* l = line.Get(); l && l->win)
                winning.insert(winning.end(), l->win->Symbols().begin(), l->win->Symbols().end());
    if (UseScatter()) winning.insert(winning.end(), c->scatterWinSymbols().begin(), c->scatterWinSymbols().end());
    if (const auto& jackPot = c->jackPotWinSymbols()) winning.insert(winning.end(), jackPot->begin(), jackPot->end());
    return winning;
}

void WinShow::DimOthers() {
    const std::vector<Ref<SlotSymbol>> winning = WinningSymbols();
    if (winning.empty()) { // nothing stands out: leave the reels alone
        Undim();
        return;
    }
    Spotlight(winning);
}

void WinShow::Spotlight(const std::vector<Ref<SlotSymbol>>& lit) {
    // Tints must be restored before new ones are saved. Otherwise the shaded tint would be stored
    // as the original, and a white tile at 0.68 would drop to about 0.46 on the next step.
    Undim();
    const WinController* c = Controller();
    if (!c) return;
    auto isLit = [&lit](const SlotSymbol* t) {
        return std::find_if(lit.begin(), lit.end(), [t](const Ref<SlotSymbol>& s) { return s.Get() == t; }) != lit.end();
    };
    if (particles_) {
        const Prefab& stars = ParticlesTemplate();
        // Stars go off on the winning symbols outside this step and on for the lit ones. This
        // comes before the white tint check, so sparkling follows the steps even when shading is
        // disabled.
        for (const Ref<SlotSymbol>& symbol : WinningSymbols())
            if (SlotSymbol* s = symbol.Get(); s && !isLit(s)) s->ShowParticles(false, stars);
        for (const Ref<SlotSymbol>& symbol : lit)
            if (SlotSymbol* s = symbol.Get()) s->ShowParticles(true, stars);
    }
    if (othersTint == Color::White()) return;
    for (const Ref<SlotGroupBehavior>& reel : c->slotGroupsBeh())
        if (const SlotGroupBehavior* r = reel.Get())
            for (const Ref<SlotSymbol>& tile : r->slotSymbols()) {
                SlotSymbol* t = tile.Get();
                if (!t || isLit(t)) continue;
                // The original tint is saved before the multiplication, since Undim writes back
                // exactly this value.
                dimmed_.emplace_back(tile, t->tint);
                t->tint = t->tint * othersTint;
            }
}

// Tiles destroyed in the meantime are skipped. Clearing the list makes a repeated call do nothing,
// so tints set by others later are not overwritten.
void WinShow::Undim() {
    for (auto& [tile, tint] : dimmed_)
        if (SlotSymbol* t = tile.Get()) t->tint = tint;
    dimmed_.clear();
}

// Stops the routine and its timing tweens before cleaning up the symbols, so that no step starts a
// new animation on a symbol already cleared.
void WinShow::WinShowCancel() {
    ++showToken_;
    showing_ = false;
    StopRoutine(show_);
    show_ = {};
    CancelWaits();
    // The line whose own step was running still flashes: that was the show's doing.
    if (LineBehavior* line = currentLine_.Get(); line && winLineFlashing) {
        line->LineFlashing(false);
        line->SetLineVisible(false);
    }
    currentLine_ = Ref<LineBehavior>();
    Undim();
    if (const LinesController* lines = Lines())
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get()) l->LineWinCancel();
    DestroyScatterAndJackPotWinObjects();
}

} // namespace Vexo
