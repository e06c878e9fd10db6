/*
 * Advances a clock by the scaled frame time and derives a frame index from it, which Show hands to
 * the SpriteRenderer of the same object. SetFrame sets clock and index together, while Update
 * moves them on and calls Show only when the index changes.
 */
#include "platform/SpriteAnimation.h"

#include <algorithm>
#include <cmath>
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace Vexo {

namespace {
// Frame times summed from float frame steps land a hair short of the exact boundary.
constexpr double kBoundarySlack = 1e-4;
// Playing backwards starts just inside the end of the frame, well clear of that slack.
constexpr double kBackwardStart = 1 - 1e-3;
} // namespace

float SpriteAnimation::length() const {
    return framesPerSecond > 0 ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
}

void SpriteAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void SpriteAnimation::Play() {
    playing_ = !frames.empty();
    const int last = static_cast<int>(frames.size()) - 1;
    SetFrame(speed < 0 ? last : 0);
}

void SpriteAnimation::SetFrame(int index) {
    const int count = static_cast<int>(frames.size());
    if (count == 0) return;
    frame_ = std::clamp(index, 0, count - 1);
    // Backwards, frame 3 at 10 frames per second starts at 0.3999 s, so it is held for nearly its
    // whole time.
    time_ = framesPerSecond > 0 ? (frame_ + (speed < 0 ? kBackwardStart : 0.0)) / framesPerSecond : 0.0;
    Show();
}

void SpriteAnimation::Update() {
    const int count = static_cast<int>(frames.size());
    if (!playing_ || count == 0 || !(framesPerSecond > 0)) return;
    time_ += static_cast<double>(Time::deltaTime()) * speed;
    // The slack lifts 2.99995 to frame 3, and floor takes -0.5 to -1 where a plain cast would give
    // 0.
    long index = static_cast<long>(std::floor(time_ * framesPerSecond + kBoundarySlack));
    if (loop) {
        // The remainder keeps the sign: with 4 frames, -1 stays -1 and then becomes 3.
        index %= count;
        if (index < 0) index += count;
        const double period = count / static_cast<double>(framesPerSecond);
        time_ = std::fmod(time_, period);
        if (time_ < 0) time_ += period;
    } else if (index >= count) {
        index = count - 1;
        playing_ = false;
    } else if (index < 0) {
        index = 0;
        playing_ = false;
    }
    if (static_cast<int>(index) != frame_) {
        frame_ = static_cast<int>(index);
        Show();
    }
}

void SpriteAnimation::Show() {
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = frames[static_cast<size_t>(frame_)];
}

} // namespace Vexo
