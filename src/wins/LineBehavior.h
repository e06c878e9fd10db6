#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "wins/WinData.h"
#include "wins/WinDataCalc.h"

namespace Vexo {

class LineButtonBehavior;
class LineWinMarks;
class LinesController;
class PayLine;
class RayCaster;
class SlotController;
class SlotLineRenderer;
class SlotSymbol;
class TextRenderer;
class WinTable;

// What the window's probes showed at one moment. A search reads every probe once and lets all
// lines look their tiles up here, instead of asking the physics once per line and row.
class ProbeSnapshot {
public:
    struct Entry {
        const RayCaster* probe; // identity only; never dereferenced
        Ref<SlotSymbol> symbol;
        int id;                 // the symbol's id, -1 without a tile
    };

    void Clear();
    // Reads one reel's probes (top row first) and appends them as the next reel.
    void AddReel(const std::vector<Ref<RayCaster>>& probes);
    // The tile under `probe`: from the snapshot when it was read (reel `reelHint` is looked at
    // first), otherwise asked now.
    SlotSymbol* SymbolAt(const Ref<RayCaster>& probe, int reelHint) const;

    // Reel by reel, top row first.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::vector<int> reelStart_;
};

// One pay line: a path through one window row of every reel. After a spin a selected line reads
// its tiles and keeps the best matching pay row as its win.
class LineBehavior final : public Component {
public:
    // ---- Configuration
    int number = 0;                         // 1-based; selection and display follow it
    std::vector<Ref<RayCaster>> rayCasters; // one probe per reel, reel 0 first
    Color lineInfoColor = Color::White();
    Color lineInfoBGColor = Color(0, 0, 1, 1);

    // ---- State
    std::optional<WinData> win;            // this spin's win
    std::optional<WinDataCalc> winCalc;    // the last calculation run's win
    Event<bool> ChangeSelectionEvent;      // the new selection state

    bool IsWinningLine() const { return win.has_value(); }
    int WonCoins() const { return win ? win->Pay() : 0; }
    int WonSpins() const { return win ? win->FreeSpins() : 0; }
    bool IsWinningLineCalc() const { return winCalc.has_value(); }
    bool IsSelected() const { return isSelected_; }
    bool IsWinTweenComplete() const { return isWinTweenComplete_; }

    LinesController* linesController() const { return linesController_.Get(); }
    SlotController* slot() const { return slot_.Get(); }
    SlotLineRenderer* sLR() const { return sLR_.Get(); }
    LineButtonBehavior* LineButton() const { return lineButton_.Get(); }
    GameObject* winText() const { return winText_.Get(); }

    // Once, by the line set: builds the renderer from its template under this line and wires the
    // line's button, if it has one.
    void InitStart(SlotController* slot, LinesController& linesController, const Prefab& rendererTemplate);

    // ---- Selection
    void Select(bool burn, float burnDelay);
    void DeSelect();

    // ---- Drawing (forwarded to the renderer; flashing also shows the win label)
    void LineFlashing(bool flashing);
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack);
    void SetLineVisible(bool visible);

    // ---- Evaluation
    // The best row of the table for what the probes show (from `window` when given); no win when
    // none matches.
    void FindWin(const WinTable& table, const ProbeSnapshot* window = nullptr);
    // This line against one row: a win listing the tiles on the row's named positions, or none.
    std::optional<WinData> GetPayLineWin(const PayLine& payLine) const;
    void ResetLineWinning() { win.reset(); }
    // The same on the ids the payout calculator wrote into the probes.
    void FindWinCalc(const WinTable& table);
    std::optional<WinDataCalc> GetPayLineWinCalc(const PayLine& payLine) const;

    // ---- The win show
    // Particles on (or off) every tile of the win, from the spin controller's particle template.
    void ShowWinSymbolsParticles(bool activate);
    // Plays the win animation for `tag` on every tile of the win for playTime seconds, then
    // removes them and calls completeCallBack with the win (at once, with none, without a win).
    void LineWinPlay(const std::string& tag, float playTime, std::function<void(const WinData*)> completeCallBack);
    // Removes the win animations of the win's tiles and drops a show still running.
    void LineWinCancel();
    // What the line adds to the spin's pay, in coins as paid: its pay × the spin's pay multiplier
    // × the line bet when the machine pays by line bet. 0 without a win.
    int64_t PaidCoins() const;
    // The frames, badges and pay plate its own step shows; null before InitStart.
    LineWinMarks* WinMarks() const { return winMarks_.Get(); }

protected:
    void OnDestroy() override;

private:
    // Reads what the probes show: ids_ and symbols_, one per probe.
    void ReadProbes(const ProbeSnapshot* window) const;
    void LineButtonClickHandler();
    Vector3 MiddlePosition() const;

    Ref<LinesController> linesController_;
    Ref<SlotController> slot_;
    Ref<SlotLineRenderer> sLR_;
    Ref<LineButtonBehavior> lineButton_;
    Ref<GameObject> winText_;
    Ref<LineWinMarks> winMarks_;
    bool isSelected_ = false;
    bool isWinTweenComplete_ = false;

    int buttonDownHandler_ = 0;
    int refreshHandler_ = 0;
    unsigned winPlayToken_ = 0; // a show's completion runs only while its token is current
    std::vector<int> winPlayTweens_;

    mutable std::vector<int> ids_;
    mutable std::vector<SlotSymbol*> symbols_;
};

} // namespace Vexo
