#pragma once
#include <optional>
#include <string>

#include "core/SlotIcon.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace Vexo {

class GameObject;
class MeshRenderer;
class SlotController;
class SlotGroupBehavior;
class SpriteRenderer;

// One tile of a reel drum: shows the symbol its reel last gave it, switches to the blurred
// picture while it moves fast, and hosts the win effect and particles the win show asks for.
class SlotSymbol final : public Component {
public:
    // World units per second above which a tile shows its blurred picture.
    static constexpr float blurSpeed = 10.0f;

    // ---- Configuration (the tile template sets these)
    Ref<SpriteRenderer> sR;     // the symbol's renderer; the one on the tile when left empty
    Ref<MeshRenderer> deformer; // a mesh drawing the symbol's texture instead, for tiles without sR
    int defaultSortingOrder = 10;
    int defaultSortingLayerID = 0;
    Color tint = Color::White(); // multiplied with the drum's shading

    // ---- Showing a symbol
    // Stores the symbol and redraws, blurred exactly when the tile is moving.
    void SetIcon(const SlotIcon& icon, int iconID);
    // Redraws the current symbol: the blurred picture when asked and the symbol has one.
    void SetIcon(bool blur);
    void HideSymbol();
    void ShowSymbol();

    // ---- Win effects
    // Replaces any earlier effect with the symbol's own template for `tag`, else the machine's.
    void ShowWinTemplate(const std::string& tag);
    // Removes the win effect and shows the symbol again.
    void DestroyWinObject();
    // Attaches one particle effect from the template (on the drum, where the tile is), or removes it.
    void ShowParticles(bool activity, const Prefab& particleTemplate);

    // ---- Queries
    SpritePtr GetSprite() const; // the symbol's normal picture; null without a symbol
    int GetSortingOrder() const;
    int GetSortingLayerID() const;

    const SlotIcon* Icon() const { return icon_ ? &*icon_ : nullptr; }
    int IconID() const { return iconID_; }
    SlotController* Slot() const;
    // The tile's speed in world units per second, measured every frame. On a drum it is the
    // drum's turn (angular speed × radius), so moving the whole machine does not blur it.
    float speed() const { return speed_; }
    bool blurred() const { return blurred_; }
    bool symbolHidden() const { return hidden_; }
    GameObject* particles() const;
    GameObject* wsb() const; // the attached win-effect object
    Vector3 pos() const { return pos_; }
    Vector3 oldPos() const { return oldPos_; }

protected:
    // Finds the renderer and the machine among the parents.
    void Awake() override;
    // Before the first frame, once the reel has placed the tile: starts measuring from here.
    void Start() override;
    // Every frame, after the tweens have turned the drum: measures the speed and picks the sharp
    // or the blurred picture for what this frame draws.
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SpriteRenderer* Renderer() const;
    void Resolve();
    float DrumAngle() const; // the tile's world angle about x, radians
    GameObject* FindDrum() const; // the reel drum the tile sits on, if any

    std::optional<SlotIcon> icon_;
    int iconID_ = -1;
    Ref<SlotController> slot_;
    Ref<GameObject> drum_;
    Ref<GameObject> particles_;
    Ref<GameObject> wsb_;
    Vector3 pos_, oldPos_;
    float angle_ = 0;
    float speed_ = 0;
    bool blurred_ = false;
    bool hidden_ = false;
    bool measuring_ = false;
};

} // namespace Vexo
