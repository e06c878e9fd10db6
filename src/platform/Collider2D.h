#pragma once
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace Vexo {

struct Matrix4;

// Base of the 2D hit shapes. A shape lies in its object's local XY plane (around `offset`) and is
// seen through the object's whole world transform projected onto the world's XY plane: scale,
// rotation about z, and the foreshortening of a tilt about x or y (a tile on a turning drum
// shrinks in height as it is drawn). A shape seen edge-on contains nothing.
class Collider2D : public Component {
public:
    Vector2 offset;

    // True when the object is active, the collider enabled, and the world point lies inside.
    bool OverlapPoint(Vector2 world) const;
    // World-space bounding box of the projected shape.
    virtual Rect bounds() const = 0;
    // World z of the shape's centre; queries list nearer (smaller z) colliders first.
    float depth() const;

protected:
    // Registers with the engine's physics; derived classes that override these must call them.
    void Awake() override;
    void OnDestroy() override;

    // Whether the local point (in the object's own plane, before offset) is inside the shape.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    // World xy of a local point of the object's plane.
    Vector2 LocalToWorld2D(Vector2 local) const;

private:
    bool registered_ = false;
};

} // namespace Vexo
