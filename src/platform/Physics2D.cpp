/*
 * Keeps a list of colliders and finds those that contain a world point, nearest first. The static
 * queries go to the running engine's registry and share Overlap, which filters, then sorts. The
 * list holds plain pointers and owns nothing, so a collider must be removed before it is
 * destroyed.
 */
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "platform/Collider2D.h"
#include "platform/Engine.h"

namespace Vexo {

void Physics2D::Add(Collider2D& collider) {
    // Adding a collider twice keeps its first place, which decides ties in depth.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) { std::erase(colliders_, &collider); }

void Physics2D::Overlap(Vector2 world, std::vector<Collider2D*>& out) const {
    out.clear();
    for (Collider2D* c : colliders_)
        if (!c->IsDestroying() && c->OverlapPoint(world)) out.push_back(c);
    if (out.size() < 2) return;
    // Depth on a fine grid, so rounding noise between objects on one plane keeps creation order.
    std::vector<std::pair<long long, Collider2D*>> keyed;
    keyed.reserve(out.size());
    // Depths 1.00001 and 1.00002 both round to 10000 and tie; the stable sort then leaves them in
    // list order.
    for (Collider2D* c : out) keyed.emplace_back(std::llround(static_cast<double>(c->depth()) * 1e4), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> out;
    Engine::Instance().physics().Overlap(world, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    std::vector<Collider2D*> out;
    Engine::Instance().physics().Overlap(world, out);
    return out.empty() ? nullptr : out.front();
}

} // namespace Vexo
