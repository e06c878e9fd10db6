#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "anim/Creator.h"
#include "platform/Color.h"
#include "platform/Gradient.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "wins/SlotLineRenderer.h"

namespace Vexo {

class SpriteRenderer;

// A pay line drawn as one stretched sprite per path segment, textured with a strip whose rows
// follow a colour gradient across the line (a glowing tube by default), with round joint sprites
// at the path's points.
class GradientLineRenderer final : public SlotLineRenderer {
public:
    static constexpr int kStripWidth = 4096;
    static constexpr int kStripHeight = 16;
    static constexpr int kJointSize = 32;
    static constexpr float kPixelsPerUnit = 100.0f;

    // ---- Configuration
    Gradient gradient = DefaultGradient();  // across the line, edge to edge
    std::optional<SpriteMaterial> material; // normal blending when absent
    std::shared_ptr<Texture> lineTexture;   // the strip; generated from gradient when absent
    std::shared_ptr<Texture> dotTexture;    // the joint; generated from gradient when absent
    bool useBehColor = true;                // pieces are tinted with the line's lineInfoColor
    int sortingOrder = 0;
    int sortingLayerID = 0;
    float width = 0.3f;                     // world units across the line (the strip's height)

    // ---- State
    std::vector<Ref<SpriteRenderer>> lSRs; // segment sprites, along the path
    std::vector<Ref<SpriteRenderer>> dSRs; // joint sprites, one per path point
    SpritePtr dotSprite;
    std::vector<SpritePtr> lineSprites;
    std::vector<Color> colors;             // captured at creation, per piece of rend
    std::vector<Ref<SpriteRenderer>> rend; // segments, then joints

    void Create(LinesController& linesController, LineBehavior& lineBehavior) override;
    void LineFlashing(bool flashing) override;
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) override;
    void SetLineVisible(bool visible) override;

    // A 4096 × 16 strip whose row y is g(y / 15); replaces what output held.
    static void CreateLinearGradientTexture(const Gradient& g, std::shared_ptr<Texture>& output);
    // A 32 × 32 disc: g(r / 15) at distance r from the centre, transparent white beyond 16 px.
    static void CreateRadialGradientTexture(const Gradient& g, std::shared_ptr<Texture>& output);
    // Transparent at both edges, solid in the middle.
    static Gradient DefaultGradient();
    // The gradient from the line's middle out to its edge, for the joints, so that they have the
    // same profile as the segments they join.
    static Gradient JointGradient(const Gradient& g);
    // A renderer template with the default glowing gradient, drawn at `sortingOrder`.
    static Prefab Template(float width = 0.3f, int sortingOrder = 200);

private:
    void ApplyAlpha(float factor) override;
};

} // namespace Vexo
