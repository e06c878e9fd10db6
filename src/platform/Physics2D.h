#pragma once
#include <vector>
#include "platform/Vector2.h"

namespace Vexo {

class Collider2D;

// The 2D colliders of the running engine and the point queries over them. Colliders register
// themselves while they exist; a query only sees those on active objects that are enabled.
class Physics2D final {
public:
    Physics2D() = default;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Every collider containing the world point, nearest to the camera (smallest world z) first,
    // colliders at the same depth in the order they were created. A drum's front tile therefore
    // comes before the one turned away behind it.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    // The first of OverlapPointAll, or null.
    static Collider2D* OverlapPoint(Vector2 world);

    // The same queries on this registry; `out` is cleared first and its storage reused.
    void Overlap(Vector2 world, std::vector<Collider2D*>& out) const;
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

    // Called by Collider2D as it comes and goes.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

private:
    std::vector<Collider2D*> colliders_; // creation order
};

} // namespace Vexo
