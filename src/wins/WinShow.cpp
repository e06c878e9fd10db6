#include "wins/WinShow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "anim/ParallelTween.h"
#include "anim/SimpleTween.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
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
    particles_ = showSymbolParticles;
    HideAllLines();
    if (const LinesController* lines = Lines()) {
        for (const Ref<LineBehavior>& line : lines->Lines())
            if (LineBehavior* l = line.Get(); l && l->IsWinningLine()) {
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
    WinSymbolShowContinuous(std::move(lineWinCallBack), std::move(scatterWinCallBack), std::move(jackPotWinCallBack),
                            std::move(completeCallBack));
}

void WinShow::WinSymbolShowContinuous(LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                                      std::function<void()> jackPotWinCallBack,
                                      std::function<void()> completeCallBack) {
    if (contTS) contTS->Break();
    const unsigned token = ++showToken_;
    showing_ = true;
    passesCompleted_ = 0;
    DimOthers();
    const Ref<WinShow> self(*this);

    // The repeat step: clear what the last pass left on the symbols, then run a silent pass.
    contTS = TweenSeq();
    contTS->Add([self, token](std::function<void()> next) {
        WinShow* show = self.Get();
        if (!show || show->showToken_ != token) return;
        if (const LinesController* lines = show->Lines())
            for (const Ref<LineBehavior>& line : lines->Lines())
                if (LineBehavior* l = line.Get()) l->LineWinCancel();
        show->DestroyScatterAndJackPotWinObjects();

        // A pass with nothing timed in it ends inside this call; the next one then waits a step's
        // time instead of restarting at once, over and over, within the frame.
        auto inside = std::make_shared<bool>(true);
        auto endedInside = std::make_shared<bool>(false);
        show->WinSymbolShowOnce(nullptr, nullptr, nullptr, [self, token, inside, endedInside, next] {
            WinShow* s = self.Get();
            if (!s || s->showToken_ != token) return;
            ++s->passesCompleted_;
            if (*inside) {
                *endedInside = true;
                return;
            }
            next();
        });
        *inside = false;
        if (*endedInside) {
            const int id = SimpleTween::Value(Ref<GameObject>(show->gameObject()), 0.0f, 1.0f, show->settings.lineWinShowTime)
                               .AddCompleteCallBack([self, token, next] {
                                   const WinShow* s = self.Get();
                                   if (s && s->showToken_ == token) next();
                               })
                               .ID();
            show->waits_.push_back(id);
        }
    });

    WinSymbolShowOnce(std::move(lineWinCallBack), std::move(scatterWinCallBack), std::move(jackPotWinCallBack),
                      [self, token, completeCallBack] {
                          WinShow* show = self.Get();
                          if (!show || show->showToken_ != token) return;
                          ++show->passesCompleted_;
                          if (completeCallBack) completeCallBack();
                          // The completion may have cancelled or restarted the show.
                          show = self.Get();
                          if (!show || show->showToken_ != token || !show->contTS) return;
                          TweenSeq repeat = *show->contTS;
                          repeat.StartCycle();
                      });
}

void WinShow::WinSymbolShowOnce(LineWinCallBack lineWinCallBack, std::function<void()> scatterWinCallBack,
                                std::function<void()> jackPotWinCallBack, std::function<void()> completeCallBack) {
    if (onceTS) onceTS->Break();
    CancelWaits();
    WinShowSettings::Table().Clamp(settings);

    TweenSeq seq;
    onceTS = seq;
    const Ref<WinShow> self(*this);

    if (const LinesController* lines = Lines())
        for (const Ref<LineBehavior>& lineRef : lines->Lines()) {
            const LineBehavior* line = lineRef.Get();
            if (!line || !line->IsWinningLine()) continue;
            seq.Add([self, lineRef, lineWinCallBack](std::function<void()> next) {
                WinShow* show = self.Get();
                if (!show) return;
                LineBehavior* l = lineRef.Get();
                if (!l) {
                    next();
                    return;
                }
                if (show->winLineFlashing) {
                    l->LineFlashing(true);
                    l->SetLineVisible(true);
                }
                show->currentLine_ = lineRef;
                if (l->win) show->Spotlight(l->win->Symbols());
                l->LineWinPlay(show->settings.winTag, show->settings.lineWinShowTime,
                               [self, lineRef, lineWinCallBack, next](const WinData* played) {
                                   WinShow* s = self.Get();
                                   LineBehavior* done = lineRef.Get();
                                   if (s && done && s->winLineFlashing) {
                                       done->LineFlashing(false);
                                       done->SetLineVisible(false);
                                   }
                                   if (s) s->currentLine_ = Ref<LineBehavior>();
                                   const WinData* win = played ? played : (done && done->win ? &*done->win : nullptr);
                                   if (lineWinCallBack && win) lineWinCallBack(*win);
                                   next();
                               });
            });
        }

    if (const WinController* c = Controller()) {
        if (const auto& jackPot = c->jackPotWinSymbols(); jackPot && !jackPot->empty())
            seq.Add(SymbolsStep(*jackPot, std::move(jackPotWinCallBack)));
        if (UseScatter() && !c->scatterWinSymbols().empty())
            seq.Add(SymbolsStep(c->scatterWinSymbols(), std::move(scatterWinCallBack)));
    }

    seq.Add([completeCallBack](std::function<void()> next) {
        if (completeCallBack) completeCallBack();
        next();
    });
    seq.Start();
}

TweenStep WinShow::SymbolsStep(std::vector<Ref<SlotSymbol>> symbols, std::function<void()> callBack) {
    const Ref<WinShow> self(*this);
    return [self, symbols = std::move(symbols), callBack = std::move(callBack)](std::function<void()> next) {
        if (!self) return;
        self->Spotlight(symbols);
        ParallelTween group;
        for (const Ref<SlotSymbol>& symbol : symbols)
            group.Add([self, symbol](std::function<void()> done) {
                WinShow* show = self.Get();
                SlotSymbol* s = symbol.Get();
                if (!show || !s) {
                    done();
                    return;
                }
                s->ShowWinTemplate(show->settings.winTag);
                const int id = SimpleTween::Value(Ref<GameObject>(s->gameObject()), 0.0f, 1.0f, show->settings.lineWinShowTime)
                                   .AddCompleteCallBack(std::move(done))
                                   .ID();
                show->waits_.push_back(id);
            });
        group.Start([callBack, next] {
            if (callBack) callBack();
            next();
        });
    };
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
    std::vector<int> waits;
    waits.swap(waits_);
    for (int id : waits) SimpleTween::Cancel(id, false);
}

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
    Undim();
    const WinController* c = Controller();
    if (!c) return;
    auto isLit = [&lit](const SlotSymbol* t) {
        return std::find_if(lit.begin(), lit.end(), [t](const Ref<SlotSymbol>& s) { return s.Get() == t; }) != lit.end();
    };
    if (particles_) {
        const Prefab& stars = ParticlesTemplate();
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
                dimmed_.emplace_back(tile, t->tint);
                t->tint = t->tint * othersTint;
            }
}

void WinShow::Undim() {
    for (auto& [tile, tint] : dimmed_)
        if (SlotSymbol* t = tile.Get()) t->tint = tint;
    dimmed_.clear();
}

void WinShow::WinShowCancel() {
    ++showToken_;
    showing_ = false;
    if (onceTS) onceTS->Break();
    if (contTS) contTS->Break();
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
