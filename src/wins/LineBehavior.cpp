/*
 * Evaluates one pay line and presents its win. InitStart must come first, since it links the slot,
 * the line set, the renderer, the button and the marks that the other methods look up. A search
 * turns the probes into ids_ and symbols_, matches ids_ against the pay table and stores the row's
 * reward and tiles in win; the label, the particles, the win show and PaidCoins then read win.
 * FindWinCalc fills winCalc on a parallel path that leaves win untouched. ids_ and symbols_ are
 * working buffers shared by the searches, so each search refills what it uses.
 */
#include "wins/LineBehavior.h"

#include <utility>

#include "anim/ParallelTween.h"
#include "anim/SimpleTween.h"
#include "core/PayLine.h"
#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/TextRenderer.h"
#include "wins/LineButtonBehavior.h"
#include "wins/LineWinMarks.h"
#include "wins/LinesController.h"
#include "wins/SearchWinCalc.h"
#include "wins/SlotLineRenderer.h"
#include "wins/WinController.h"

namespace Vexo {

// ---------------------------------------------------------------------------------------------
// ProbeSnapshot

void ProbeSnapshot::Clear() {
    entries_.clear();
    reelStart_.clear();
}

void ProbeSnapshot::AddReel(const std::vector<Ref<RayCaster>>& probes) {
    // Three reels of three probes give starts 0, 3 and 6; an empty reel shares its start with the
    // next one. A dead probe is stored as null with id -1.
    reelStart_.push_back(static_cast<int>(entries_.size()));
    for (const Ref<RayCaster>& probe : probes) {
        const RayCaster* rc = probe.Get();
        SlotSymbol* symbol = rc ? rc->GetSymbol() : nullptr;
        entries_.push_back({rc, Ref<SlotSymbol>(symbol), symbol ? symbol->IconID() : -1});
    }
}

SlotSymbol* ProbeSnapshot::SymbolAt(const Ref<RayCaster>& probe, int reelHint) const {
    const RayCaster* rc = probe.Get();
    if (!rc) return nullptr;
    // The hint only saves time: a wrong or missing one falls through to the scan of all entries.
    // Null probes were turned away above, so entries stored for dead probes never match.
    if (reelHint >= 0 && reelHint < static_cast<int>(reelStart_.size())) {
        const size_t end = reelHint + 1 < static_cast<int>(reelStart_.size()) ? static_cast<size_t>(reelStart_[reelHint + 1])
                                                                                : entries_.size();
        for (size_t i = static_cast<size_t>(reelStart_[reelHint]); i < end; ++i)
            if (entries_[i].probe == rc) return entries_[i].symbol.Get();
    }
    for (const Entry& e : entries_)
        if (e.probe == rc) return e.symbol.Get();
    return rc->GetSymbol(); // a probe the reels do not list
}

// ---------------------------------------------------------------------------------------------
// Set-up

void LineBehavior::InitStart(SlotController* slot, LinesController& lines, const Prefab& rendererTemplate) {
    slot_ = Ref<SlotController>(slot);
    linesController_ = Ref<LinesController>(lines);

    if (rendererTemplate) {
        GameObject& rendererObject = Instantiate(rendererTemplate, &gameObject());
        rendererObject.transform().SetLocalScale({1, 1, 1});
        rendererObject.transform().SetLocalPosition({0, 0, 0});
        sLR_ = Ref<SlotLineRenderer>(rendererObject.GetComponentInChildren<SlotLineRenderer>(true));
        if (SlotLineRenderer* renderer = sLR_.Get()) renderer->Create(lines, *this);
    }

    win.reset();
    winMarks_ = Ref<LineWinMarks>(GameObject::Create("WinMarks", &gameObject()).AddComponent<LineWinMarks>());

    if (LineButtonBehavior* button = GetComponentInChildren<LineButtonBehavior>(true)) {
        lineButton_ = Ref<LineButtonBehavior>(button);
        Ref<LineBehavior> self(*this);
        // The handler ids are kept so that OnDestroy can detach both. The handlers capture Refs
        // and test them, so one that fires after its target has gone does nothing.
        buttonDownHandler_ = button->PointerDownEvent.Add([self](const TouchPadEventArgs&) {
            if (LineBehavior* line = self.Get()) line->LineButtonClickHandler();
        });
        Ref<LineButtonBehavior> buttonRef(button);
        refreshHandler_ = ChangeSelectionEvent.Add([buttonRef](bool selected) {
            if (LineButtonBehavior* b = buttonRef.Get()) b->Refresh(selected);
        });
    }
}

void LineBehavior::OnDestroy() {
    if (LineButtonBehavior* button = lineButton_.Get()) button->PointerDownEvent.Remove(buttonDownHandler_);
    ChangeSelectionEvent.Remove(refreshHandler_);
    for (int id : winPlayTweens_) SimpleTween::Cancel(id, false);
    winPlayTweens_.clear();
}

void LineBehavior::LineButtonClickHandler() {
    if (LinesController* lines = linesController_.Get()) lines->LineButton_Click(this);
}

// ---------------------------------------------------------------------------------------------
// Selection and drawing

void LineBehavior::Select(bool burn, float burnDelay) {
    // The flag changes before the event is raised, so a handler that asks IsSelected sees the new
    // state. The event is raised even when the state was already the same.
    isSelected_ = true;
    if (SlotLineRenderer* renderer = sLR_.Get()) renderer->LineBurn(burn, burnDelay, nullptr);
    ChangeSelectionEvent.Raise(true);
}

void LineBehavior::DeSelect() {
    isSelected_ = false;
    if (SlotLineRenderer* renderer = sLR_.Get()) renderer->LineBurn(false, 0, nullptr);
    ChangeSelectionEvent.Raise(false);
}

void LineBehavior::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    if (SlotLineRenderer* renderer = sLR_.Get()) renderer->LineBurn(burn, burnDelay, std::move(completeCallBack));
}

void LineBehavior::SetLineVisible(bool visible) {
    if (SlotLineRenderer* renderer = sLR_.Get()) renderer->SetLineVisible(visible);
}

// Five probes give the position of probe 2; four give the midpoint between probes 1 and 2. A dead
// probe counts as the line's own position.
Vector3 LineBehavior::MiddlePosition() const {
    const size_t n = rayCasters.size();
    auto at = [&](size_t i) {
        const RayCaster* rc = rayCasters[i].Get();
        return rc ? rc->transform().position() : transform().position();
    };
    if (n == 0) return transform().position();
    if (n % 2 == 1) return at(n / 2);
    return (at(n / 2 - 1) + at(n / 2)) * 0.5f;
}

void LineBehavior::LineFlashing(bool flashing) {
    if (SlotLineRenderer* renderer = sLR_.Get()) renderer->LineFlashing(flashing);

    const LinesController* lines = linesController_.Get();
    // A win that brings only free spins fails Pay() >= 1 and gets no label. The label is built
    // once at the middle of the line and then reused, so later wins change its text but not its
    // place.
    if (lines && flashing && win && lines->winTextTemplate && lines->settings.showWinText && win->Pay() >= 1) {
        if (!winText_) {
            GameObject& label = Instantiate(lines->winTextTemplate, &gameObject(), MiddlePosition());
            label.transform().SetLocalScale({1, 1, 1});
            winText_ = Ref<GameObject>(label);
        }
        GameObject* label = winText_.Get();
        label->SetActive(true);
        if (TextRenderer* text = label->GetComponentInChildren<TextRenderer>(true)) text->text = std::to_string(win->Pay());
    } else if (GameObject* label = winText_.Get()) {
        label->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void LineBehavior::ReadProbes(const ProbeSnapshot* window) const {
    const size_t n = rayCasters.size();
    // ids_ and symbols_ stay index for index with rayCasters, with -1 and null where there is no
    // tile. One probe per reel lets the probe index serve as the reel hint. symbols_ holds plain
    // pointers, so it is good only for the search that has just filled it.
    ids_.resize(n);
    symbols_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        SlotSymbol* symbol = nullptr;
        if (window)
            symbol = window->SymbolAt(rayCasters[i], static_cast<int>(i));
        else if (const RayCaster* rc = rayCasters[i].Get())
            symbol = rc->GetSymbol();
        symbols_[i] = symbol;
        ids_[i] = symbol ? symbol->IconID() : -1;
    }
}

namespace {
// The tiles on the row's named positions, in reel order.
std::vector<Ref<SlotSymbol>> Participants(const PayLine& row, const std::vector<SlotSymbol*>& symbols) {
    std::vector<Ref<SlotSymbol>> list;
    // A negative entry in row.line leaves that position out: 3, 3, 3, -1, -1 keeps the first three
    // tiles. row.line needs an entry for every probe on the line.
    for (size_t i = 0; i < symbols.size(); ++i)
        if (row.line[i] >= 0) list.emplace_back(symbols[i]);
    return list;
}

WinData MakeWin(const PayLine& row, const std::vector<SlotSymbol*>& symbols) {
    return WinData(Participants(row, symbols), row.freeSpins, row.pay, row.payMult, row.freeSpinsMult, row.LineEvent);
}
} // namespace

void LineBehavior::FindWin(const WinTable& table, const ProbeSnapshot* window) {
    // Clearing first means that a search without a match leaves no win from the spin before.
    win.reset();
    ReadProbes(window);
    const int r = table.FindLineRow(ids_);
    if (r >= 0) win.emplace(MakeWin(table.payTable()[r], symbols_));
}

std::optional<WinData> LineBehavior::GetPayLineWin(const PayLine& payLine) const {
    // Reads the live probes and leaves win alone, but overwrites the buffers FindWin uses.
    ReadProbes(nullptr);
    if (!WinTable::RowMatches(payLine, ids_)) return std::nullopt;
    return MakeWin(payLine, symbols_);
}

void LineBehavior::FindWinCalc(const WinTable& table) {
    winCalc.reset();
    ids_.resize(rayCasters.size());
    for (size_t i = 0; i < rayCasters.size(); ++i) {
        const RayCaster* rc = rayCasters[i].Get();
        // Takes the probe's own ID, not the tile in view; symbols_ is not refreshed here, so the
        // result lists positions instead of tiles.
        ids_[i] = rc ? rc->ID : -1;
    }
    const int r = table.FindLineRow(ids_);
    if (r < 0) return;
    const PayLine& row = table.payTable()[r];
    winCalc.emplace(WinTable::MatchedPositions(row, static_cast<int>(ids_.size())), row.freeSpins, row.pay, row.payMult);
}

std::optional<WinDataCalc> LineBehavior::GetPayLineWinCalc(const PayLine& payLine) const {
    ids_.resize(rayCasters.size());
    for (size_t i = 0; i < rayCasters.size(); ++i) {
        const RayCaster* rc = rayCasters[i].Get();
        ids_[i] = rc ? rc->ID : -1;
    }
    if (!WinTable::RowMatches(payLine, ids_)) return std::nullopt;
    return WinDataCalc(WinTable::MatchedPositions(payLine, static_cast<int>(ids_.size())), payLine.freeSpins,
                       payLine.pay, payLine.payMult);
}

// ---------------------------------------------------------------------------------------------
// The win show

void LineBehavior::ShowWinSymbolsParticles(bool activate) {
    if (!win) return;
    const SlotController* slot = slot_.Get();
    // Gives the reference below an object to bind to when the slot is gone.
    const Prefab noTemplate;
    const Prefab& particles = slot ? slot->particlesStars : noTemplate;
    for (const Ref<SlotSymbol>& symbol : win->Symbols())
        if (SlotSymbol* s = symbol.Get()) s->ShowParticles(activate, particles);
}

void LineBehavior::LineWinPlay(const std::string& tag, float playTime,
                               std::function<void(const WinData*)> completeCallBack) {
    // Stays false after a call without a win and after a cancelled show; only a show that runs to
    // its end sets it.
    isWinTweenComplete_ = false;
    if (!win) {
        if (completeCallBack) completeCallBack(nullptr);
        return;
    }
    // Each show takes a new number and LineWinCancel moves it on: a show started as 5 finds 6 at
    // its end and stops there.
    const unsigned token = ++winPlayToken_;
    winPlayTweens_.clear();
    if (LineWinMarks* marks = winMarks_.Get()) marks->Show(*this, PaidCoins());
    Ref<LineBehavior> self(*this);
    ParallelTween group;
    for (const Ref<SlotSymbol>& symbol : win->Symbols()) {
        group.Add([self, symbol, tag, playTime](std::function<void()> done) {
            if (SlotSymbol* s = symbol.Get()) s->ShowWinTemplate(tag);
            LineBehavior* line = self.Get();
            if (!line) return; // the line is gone, and its show with it
            const int id = SimpleTween::Value(Ref<GameObject>(line->gameObject()), 0.0f, 1.0f, playTime)
                               .AddCompleteCallBack(std::move(done))
                               .ID();
            line->winPlayTweens_.push_back(id);
        });
    }
    group.Start([self, token, completeCallBack] {
        LineBehavior* line = self.Get();
        if (!line || line->winPlayToken_ != token) return; // cancelled meanwhile
        line->isWinTweenComplete_ = true;
        // Cleans up before calling back, so the callback may start another show without having it
        // cancelled here. The pointer it gets leads into win and holds until win is reset or
        // replaced.
        line->LineWinCancel();
        if (completeCallBack) completeCallBack(line->win ? &*line->win : nullptr);
    });
}

void LineBehavior::LineWinCancel() {
    ++winPlayToken_;
    for (int id : winPlayTweens_) SimpleTween::Cancel(id, false);
    winPlayTweens_.clear();
    if (LineWinMarks* marks = winMarks_.Get()) marks->Hide();
    // The tiles are reached through win, so cancel before clearing or replacing it, or their win
    // objects are not removed here.
    if (!win) return;
    for (const Ref<SlotSymbol>& symbol : win->Symbols())
        if (SlotSymbol* s = symbol.Get()) s->DestroyWinObject();
}

int64_t LineBehavior::PaidCoins() const {
    if (!win) return 0;
    const SlotController* machine = slot_.Get();
    const auto* wins = machine ? dynamic_cast<const WinController*>(machine->winController.Get()) : nullptr;
    // Without a WinController or a machine the factors fall back to 1. A pay of 50 with multiplier
    // 2 and 5 coins per line pay gives 500.
    const int64_t payMult = wins ? wins->GetPayMultiplier64() : 1;
    return SaturatingMul(SaturatingMul(win->Pay(), payMult), machine ? machine->CoinsPerLinePay() : 1);
}

} // namespace Vexo
