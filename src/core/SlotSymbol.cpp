/*
 * Draws one reel tile and measures how fast it moves. Start takes the baseline position and angle,
 * then LateUpdate turns the change since the last measured frame into a speed and redraws through
 * SetIcon when the blur state flips. Drawing and visibility go to the sprite renderer if there is
 * one, else to the deformer mesh. Win effects are children of the tile, while particles are its
 * siblings, so each is created and removed by its own pair of calls.
 */
#include "core/SlotSymbol.h"

#include <cmath>

#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace Vexo {

void SlotSymbol::Resolve() {
    if (!sR) sR = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

SpriteRenderer* SlotSymbol::Renderer() const { return sR.Get(); }

void SlotSymbol::Awake() {
    Resolve();
    slot_ = Ref<SlotController>(GetComponentInParent<SlotController>());
}

SlotController* SlotSymbol::Slot() const { return slot_.Get(); }
GameObject* SlotSymbol::particles() const { return particles_.Get(); }
GameObject* SlotSymbol::wsb() const { return wsb_.Get(); }

// A drum counts only if the grandparent's SlotGroupBehavior names this tile's parent as its tiles
// group. Otherwise null, and LateUpdate measures plain distance instead.
GameObject* SlotSymbol::FindDrum() const {
    GameObject* parent = gameObject().parent();
    if (!parent || !parent->parent()) return nullptr;
    const auto* reel = parent->parent()->GetComponent<SlotGroupBehavior>();
    return reel && reel->TilesGroup() == parent ? parent : nullptr;
}

float SlotSymbol::DrumAngle() const {
    // The tile's own up axis in the world: (0, cos a, sin a) for a turn of a about x.
    const Matrix4& m = transform().localToWorldMatrix();
    return std::atan2(m.m[2][1], m.m[1][1]);
}

void SlotSymbol::Start() {
    // Tries again for a tile that found no controller among its parents in Awake.
    if (!slot_) slot_ = Ref<SlotController>(GetComponentInParent<SlotController>());
    drum_ = Ref<GameObject>(FindDrum());
    // Equal positions and a fresh angle keep the reel's placement of the tile from being measured
    // as movement.
    pos_ = oldPos_ = transform().position();
    angle_ = DrumAngle();
    measuring_ = true;
}

void SlotSymbol::LateUpdate() {
    pos_ = transform().position();
    const float dt = Time::deltaTime();
    // A frame with zero delta time keeps the last speed and angle, so a drum's turn is counted in
    // the next measured frame.
    if (measuring_ && dt > 0) {
        if (GameObject* drum = drum_.Get()) {
            const float angle = DrumAngle();
            // atan2 jumps at half a turn, and the remainder undoes that: from 3.1 to -3.1 the raw
            // difference is -6.2, the turn about 0.083. This holds while the drum turns less than
            // half a turn per frame.
            const float turn = std::remainder(angle - angle_, 2.0f * 3.14159265f);
            const Vector3 axis = drum->transform().position();
            const float radius = std::hypot(pos_.y - axis.y, pos_.z - axis.z);
            // Arc length over time: a turn of 0.1 at radius 3 in 0.02 s gives 15 units per second,
            // above blurSpeed.
            speed_ = std::fabs(turn) * radius / dt;
            angle_ = angle;
        } else {
            speed_ = Vector3::Distance(pos_, oldPos_) / dt;
        }
    }
    oldPos_ = pos_;
    const bool blur = speed_ > blurSpeed;
    if (blur != blurred_) SetIcon(blur);
}

void SlotSymbol::SetIcon(const SlotIcon& icon, int iconID) {
    icon_ = icon;
    iconID_ = iconID;
    // Any movement asks for blur here, and the next LateUpdate settles it against blurSpeed.
    SetIcon(speed_ > 0);
}

void SlotSymbol::SetIcon(bool blur) {
    if (!icon_) return;
    Resolve();
    const bool useBlur = blur && icon_->iconBlur;
    const SpritePtr& chosen = useBlur ? icon_->iconBlur : icon_->iconSprite;
    // Records the request, not the picture used, so a symbol without a blurred picture is not
    // redrawn every frame.
    blurred_ = blur;
    if (SpriteRenderer* r = Renderer()) {
        if (r->sprite != chosen) r->sprite = chosen;
    } else if (MeshRenderer* mesh = deformer.Get()) {
        mesh->texture = chosen ? chosen->texture() : nullptr;
    }
}

void SlotSymbol::HideSymbol() {
    hidden_ = true;
    Resolve();
    if (SpriteRenderer* r = Renderer()) r->SetEnabled(false);
    else if (MeshRenderer* mesh = deformer.Get()) mesh->SetEnabled(false);
}

void SlotSymbol::ShowSymbol() {
    hidden_ = false;
    Resolve();
    if (SpriteRenderer* r = Renderer()) r->SetEnabled(true);
    else if (MeshRenderer* mesh = deformer.Get()) mesh->SetEnabled(true);
}

SpritePtr SlotSymbol::GetSprite() const { return icon_ ? icon_->iconSprite : nullptr; }

int SlotSymbol::GetSortingOrder() const {
    if (const SpriteRenderer* r = Renderer()) return r->sortingOrder;
    if (const MeshRenderer* mesh = deformer.Get()) return mesh->sortingOrder;
    return defaultSortingOrder;
}

int SlotSymbol::GetSortingLayerID() const {
    if (const SpriteRenderer* r = Renderer()) return r->sortingLayer;
    if (const MeshRenderer* mesh = deformer.Get()) return mesh->sortingLayer;
    return defaultSortingLayerID;
}

void SlotSymbol::ShowWinTemplate(const std::string& tag) {
    // Also shows the symbol again, even when no template is found below.
    DestroyWinObject();
    const WinBehaviorTemplate* found = icon_ ? icon_->GetWinTemplate(tag) : nullptr;
    if (!found) {
        if (!slot_) slot_ = Ref<SlotController>(GetComponentInParent<SlotController>());
        if (SlotController* slot = slot_.Get()) found = slot->GetWinTemplate(tag);
    }
    if (!found || !found->prefab) return;
    GameObject& effect = Instantiate(found->prefab, &gameObject());
    effect.transform().SetLocalScale(Vector3::One());
    effect.transform().SetLocalPosition(Vector3::Zero());
    effect.transform().SetLocalEulerAngles(Vector3::Zero());
    wsb_ = Ref<GameObject>(effect);
}

void SlotSymbol::DestroyWinObject() {
    ShowSymbol();
    if (GameObject* effect = wsb_.Get()) Destroy(*effect);
    wsb_ = Ref<GameObject>();
}

void SlotSymbol::ShowParticles(bool activity, const Prefab& particleTemplate) {
    if (activity) {
        // A second request while particles are attached is ignored, so at most one effect exists.
        if (!particleTemplate || particles_) return;
        GameObject& p = Instantiate(particleTemplate, gameObject().parent(), transform().position());
        // A sibling does not inherit the tile's rotation and scale, so both are copied once.
        p.transform().SetEulerAngles(transform().eulerAngles());
        p.transform().SetLocalScale(transform().localScale());
        particles_ = Ref<GameObject>(p);
        return;
    }
    if (GameObject* p = particles_.Get()) Destroy(*p);
    particles_ = Ref<GameObject>();
}

void SlotSymbol::OnDisable() {
    // A tile being destroyed skips this, since OnDestroy removes the effect without enabling the
    // renderer again.
    if (!IsDestroying()) DestroyWinObject();
}

void SlotSymbol::OnDestroy() {
    // The effect is a child and goes with the tile; only the particles live on the drum.
    if (GameObject* effect = wsb_.Get()) Destroy(*effect);
    wsb_ = Ref<GameObject>();
}

} // namespace Vexo
