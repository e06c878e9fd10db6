#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "anim/Creator.h"
#include "platform/Color.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Texture.h"
#include "wins/SlotLineRenderer.h"

namespace Vexo {

class LineRenderer;

// A pay line drawn as one continuous polyline in the line's colour, with an optional wide, soft
// outline below it that makes it glow and an optional light core down its middle.
class SolidLineRenderer final : public SlotLineRenderer {
public:
    // ---- Configuration
    float width = 0.15f;
    std::optional<SpriteMaterial> material; // normal blending when absent
    bool useBehColor = true;                // colour from the line's lineInfoColor
    int sortingOrder = 0;
    Ref<LineRenderer> addLineRenderer;      // the glow, drawn 3 widths wide at alpha 0.45
    Ref<LineRenderer> coreLineRenderer;     // the core, a third of the width, the colour lightened
    int sortingLayerID = 0;
    Ref<LineRenderer> lineRenderer;         // the main line; the one on this object when left empty
    // Across-the-line profiles; the generated soft-edged ones when absent.
    std::shared_ptr<Texture> lineTexture;
    std::shared_ptr<Texture> glowTexture;

    // ---- State
    std::vector<Color> colors;            // captured at creation: each piece's start and end colour
    std::vector<Ref<LineRenderer>> rend;  // the main line, the glow and the core

    void Create(LinesController& linesController, LineBehavior& lineBehavior) override;
    void LineFlashing(bool flashing) override;
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) override;
    void SetLineVisible(bool visible) override;
    // The main line draws at `order`, the glow just below it and the core just above.
    void SetLineRenderOrder(int order);

    bool IsFlashing() const { return flashTween_ != 0; }

    // A renderer template with its line, a glow and a light core, drawn at `sortingOrder` (above
    // the reel symbols and their win effects).
    static Prefab Template(float width = 0.15f, int sortingOrder = 200, bool outline = true);

    // A solid core with feathered edges, and a soft falloff for the outline: shared by all lines.
    static std::shared_ptr<Texture> DefaultLineTexture();
    static std::shared_ptr<Texture> DefaultGlowTexture();

private:
    void ApplyAlpha(float factor) override;

    int flashTween_ = 0;
};

} // namespace Vexo
