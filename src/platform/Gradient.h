#pragma once
#include <algorithm>
#include <vector>
#include "platform/Color.h"

namespace Vexo {

// Colour along 0..1: keys at increasing times, linear in between, held flat beyond the ends.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys; // sorted by time; empty reads as white

    static Gradient Constant(Color c) { return {{{0, c}}}; }
    static Gradient Linear(Color from, Color to) { return {{{0, from}, {1, to}}}; }

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::White();
        if (!(t > keys.front().time)) return keys.front().color; // also NaN
        if (t >= keys.back().time) return keys.back().color;
        auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
        auto lo = hi - 1;
        const float span = hi->time - lo->time;
        return span > 0 ? Color::Lerp(lo->color, hi->color, (t - lo->time) / span) : hi->color;
    }
};

} // namespace Vexo
