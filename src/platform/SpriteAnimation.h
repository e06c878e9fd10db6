#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace Vexo {

// Frame animation: shows its frames one after another on the SpriteRenderer of the same object.
// The speed multiplier scales the frame rate (0 holds the frame, negative plays backwards).
class SpriteAnimation final : public Component {
public:
    std::vector<SpritePtr> frames;
    float framesPerSecond = 12;
    float speed = 1;
    bool loop = true;
    bool playOnEnable = true;

    // From the first frame (the last one when the speed is negative).
    void Play();
    // Holds the frame shown now.
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }
    // Jumps to a frame (clamped) and shows it; playing goes on from there.
    void SetFrame(int index);
    // Seconds of one pass at speed 1.
    float length() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();

    bool playing_ = false;
    double time_ = 0; // seconds into the pass at speed 1
    int frame_ = 0;
};

} // namespace Vexo
