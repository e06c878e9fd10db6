#pragma once
#include <string>
#include "content/synth/Signal.h"
#include "platform/AudioClip.h"

namespace Vexo::Synth {

// Effects over a whole buffer. With `loop`, an effect starts in the state the loop's own end
// leaves it in, so the join stays seamless.

// A room (Reverb) mixed in at `wet`.
void ApplyReverb(Buffer& buf, float wet, float room, float damp, bool loop);
// Feedback echo with a darkening repeat.
void ApplyEcho(Buffer& buf, float seconds, float feedback, float wet, float toneHz, bool loop);

// The last touch that makes a buffer a clip. Cuts trailing silence of a one-shot, fades its edges (no click at start or end), removes the
// DC of a loop, and scales the peak to `peak`.
AudioClipPtr Finish(std::string name, Buffer buf, float peak, bool loop);

} // namespace Vexo::Synth
