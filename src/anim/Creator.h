#pragma once
#include <optional>

#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace Vexo {

class GameObject;
class SpriteRenderer;

// What a material changes on a sprite: how it blends. A sprite renderer starts with normal
// alpha blending, the default material.
struct SpriteMaterial {
    bool additive = false; // adds light instead of covering (glows, sparks)
};

// Short-lived sprite objects for effects (win-symbol clones, dots and pieces of drawn pay lines).
// Positions are world positions. Under a parent the object keeps its world scale and an upright
// world rotation; with no parent it stays at the scene root. The caller owns the object and
// destroys it when its effect ends.
class Creator final {
public:
    static SpriteRenderer& CreateSprite(GameObject* parent, SpritePtr sprite, Vector3 position);
    static SpriteRenderer& CreateSprite(GameObject* parent, SpritePtr sprite, Vector3 position, int sortingOrder);
    static SpriteRenderer& CreateSprite(GameObject* parent, SpritePtr sprite, Vector3 position, int sortingLayerID,
                                        int sortingOrder);
    // Without a material the renderer keeps its default one.
    static SpriteRenderer& CreateSprite(GameObject* parent, SpritePtr sprite, const std::optional<SpriteMaterial>& material,
                                        Vector3 position, int sortingLayerID, int sortingOrder);
};

} // namespace Vexo
