/*
 * Builds sprite objects through a chain of overloads. Each longer overload calls the next shorter
 * one and then sets one more field on the returned renderer, so the object is created, parented
 * and placed in the shortest one alone. A change there reaches every caller.
 */
#include "anim/Creator.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {

SpriteRenderer& Creator::CreateSprite(GameObject* parent, SpritePtr sprite, Vector3 position) {
    GameObject& object = GameObject::Create(sprite ? sprite->name() : "Sprite");
    if (parent) {
        // Created at the root with the parent's world scale, then parented keeping it.
        object.transform().SetLocalScale(parent->transform().lossyScale());
        object.SetParent(parent, true);
    }
    // Set after parenting, so the sprite lands on this world position wherever the parent stands.
    object.transform().SetPosition(position);
    // The sprite is moved only here, after its name has been read for the object above.
    return object.AddComponent<SpriteRenderer>(std::move(sprite));
}

SpriteRenderer& Creator::CreateSprite(GameObject* parent, SpritePtr sprite, Vector3 position, int sortingOrder) {
    SpriteRenderer& r = CreateSprite(parent, std::move(sprite), position);
    r.sortingOrder = sortingOrder;
    return r;
}

SpriteRenderer& Creator::CreateSprite(GameObject* parent, SpritePtr sprite, Vector3 position, int sortingLayerID,
                                      int sortingOrder) {
    SpriteRenderer& r = CreateSprite(parent, std::move(sprite), position, sortingOrder);
    r.sortingLayer = sortingLayerID;
    return r;
}

SpriteRenderer& Creator::CreateSprite(GameObject* parent, SpritePtr sprite, const std::optional<SpriteMaterial>& material,
                                      Vector3 position, int sortingLayerID, int sortingOrder) {
    SpriteRenderer& r = CreateSprite(parent, std::move(sprite), position, sortingLayerID, sortingOrder);
    if (material) r.additive = material->additive;
    return r;
}

} // namespace Vexo
