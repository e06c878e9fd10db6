#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class LineBehavior;
class LineCreator;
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

    // Shared by all line renderers so that successive lines draw above each other.
    static int AddSortingOrder;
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
};

} // namespace Vexo
