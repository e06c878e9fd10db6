#pragma once
#include <functional>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class LineBehavior;
class LineCreator;
class SpriteRenderer;
class LinesController;
class RayCaster;

// Base of the line renderers: every pay line instantiates the machine's renderer template under
// itself and calls Create. The base draws nothing; concrete renderers override the four operations.
class SlotLineRenderer : public Component {
public:
    Ref<LinesController> linesController;
    Ref<LineBehavior> lineBehavior;
    std::vector<Ref<RayCaster>> rayCasters; // the line's probes, reel by reel
    Ref<LineCreator> lineCreator;           // the drawn path on the line's object, if any
    bool burnCancel = false;                // the last LineBurn asked for no burn
    float flashFaintest = 0;                // a flash's alpha at its faintest, against its full one

    // Shared by all line renderers so that successive lines draw above each other.
    // The engine's counter (0 when it starts).
    static int& AddSortingOrder();
    // Advances the shared counter (above 9 it wraps to 0) and returns the new value.
    static int GetNextAddSortingOrder();

    // Keeps both references and takes the line's probes and path. Overrides build their pieces
    // after calling this.
    virtual void Create(LinesController& linesController, LineBehavior& lineBehavior);
    virtual void LineFlashing(bool flashing);
    // Draws the line in (burn) or hides it; the base never calls completeCallBack.
    virtual void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack);
    virtual void SetLineVisible(bool visible);

protected:
    // The renderer is going: its tweens (flashing, burn) go with it.
    void OnDestroy() override;

    // Starts a burn generation: the line hides, and any burn still running is superseded.
    unsigned BeginBurn(bool burn);
    // The burn of this generation must stop: a later burn, a cancel, or the line was deselected.
    bool BurnStopped(unsigned generation) const;
    // The burn of lines drawn in one piece: after the delay the whole line shows for a moment.
    void BurnWholeLine(bool burn, float burnDelay, std::function<void()> completeCallBack);

    // The flashing every renderer shares: each piece fades down to flashFaintest and back once a
    // second, over and over, through ApplyAlpha; stopping puts the captured alphas back. Returns the tween's ID,
    // 0 when stopped.
    int FlashPieces(bool flashing);
    // Every piece at `factor` times its captured alpha.
    virtual void ApplyAlpha(float factor);

    // For renderers drawn with sprites: shows or hides the pieces, and scales their captured
    // colours' alphas.
    static void SetPiecesActive(const std::vector<Ref<SpriteRenderer>>& pieces, bool active);
    static void ApplyPiecesAlpha(const std::vector<Ref<SpriteRenderer>>& pieces, const std::vector<Color>& colors,
                                 float factor);

private:
    Routine WholeLineBurnRoutine(float burnDelay, std::function<void()> completeCallBack, unsigned generation);

    unsigned burnGeneration_ = 0;
};

} // namespace Vexo
