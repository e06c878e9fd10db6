#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "anim/Creator.h"
#include "platform/Color.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "wins/SlotLineRenderer.h"

namespace Vexo {

class SpriteRenderer;

// A pay line drawn as a row of dot sprites spaced along its path. Its burn runs a few dots a
// frame along the line, drawing it in and then erasing it.
class DotLineRenderer final : public SlotLineRenderer {
public:
    static constexpr int kBurnWindow = 3; // dots switched per frame while burning

    // ---- Configuration
    SpritePtr dotSprite;                    // a generated glowing dot when absent
    std::optional<SpriteMaterial> material; // normal blending when absent
    int sortingOrder = 0;
    float dotDistance = 2.0f;               // wanted spacing between dots, world units
    int sortingLayerID = 0;
    bool useBehColor = true;                // dots take the line's lineInfoColor

    // ---- State
    std::vector<Color> colors;              // each dot's colour, captured at creation
    std::vector<Ref<SpriteRenderer>> rend;  // the dots, along the path

    void Create(LinesController& linesController, LineBehavior& lineBehavior) override;
    void LineFlashing(bool flashing) override;
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) override;
    void SetLineVisible(bool visible) override;

    // Where the dots go along a path: one at the first point, then for every segment n - 1
    // evenly inside it (n = round(max(length / dotDistance + 1, 2)) - 1) and one at its end.
    static std::vector<Vector3> DotPositions(const std::vector<Vector3>& path, float dotDistance);
    // A small round dot with a soft glow, white so the line colour tints it; shared by all lines.
    static SpritePtr DefaultDotSprite();
    // A renderer template with the generated dot, drawn at `sortingOrder`.
    static Prefab Template(float dotDistance = 0.4f, int sortingOrder = 200);

private:
    void ApplyAlpha(float factor) override;
    Routine BurnRoutine(float burnDelay, int window, std::function<void()> completeCallBack, unsigned generation);
};

} // namespace Vexo
