#pragma once

namespace Vexo {

class Input;
class SdlGraphics;

// Turns the window's SDL events into the engine's input stream: mouse and touch as one pointer
// stream in logical pixels, and the keys the game uses.
class SdlEventPump final {
public:
    explicit SdlEventPump(const SdlGraphics& graphics) : graphics_(graphics) {}

    // Queues this frame's input; returns false once the window was asked to close.
    bool Poll(Input& input);

private:
    const SdlGraphics& graphics_;
    bool mouseHeld_ = false;
    bool textInput_ = false;
};

} // namespace Vexo
