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

// A pay line drawn as one continuous polyline in the line's colour, with an optional wider,
// translucent outline below it that makes it glow.
class SolidLineRenderer final : public SlotLineRenderer {
public:
    // ---- Configuration
    float width = 0.15f;
    std::optional<SpriteMaterial> material; // normal blending when absent
    bool useBehColor = true;                // colour from the line's lineInfoColor
    int sortingOrder = 0;
    Ref<LineRenderer> addLineRenderer;      // the outline, drawn width + 0.1 wide at alpha 0.3
    int sortingLayerID = 0;
    Ref<LineRenderer> lineRenderer;         // the main line; the one on this object when left empty
    // Across-the-line profiles; the generated soft-edged ones when absent.
    std::shared_ptr<Texture> lineTexture;
    std::shared_ptr<Texture> glowTexture;

    // ---- State
    std::vector<Color> colors;            // captured at creation: each piece's start and end colour
    std::vector<Ref<LineRenderer>> rend;  // the main line and the outline

    void Create(LinesController& linesController, LineBehavior& lineBehavior) override;
    void LineFlashing(bool flashing) override;
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) override;
    void SetLineVisible(bool visible) override;
    // The main line draws at `order`, the outline just below it.
    void SetLineRenderOrder(int order);

    bool IsFlashing() const { return flashTween_ != 0; }

    // A renderer template with its line and a glowing outline, drawn at `sortingOrder` (above the
    // reel symbols and their win effects).
    static Prefab Template(float width = 0.15f, int sortingOrder = 200, bool outline = true);

    // A solid core with feathered edges, and a soft falloff for the outline: shared by all lines.
    static std::shared_ptr<Texture> DefaultLineTexture();
    static std::shared_ptr<Texture> DefaultGlowTexture();

private:
    void ApplyAlpha(float factor) override;

    int flashTween_ = 0;
};

} // namespace Vexo
