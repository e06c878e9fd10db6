#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>
#include "platform/Input.h"
#include "platform/sdl/SdlGraphics.h"

namespace Vexo {

namespace {

Key MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape; // a phone's back button
    case SDLK_RETURN: return Key::Return;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return Key::Other;
    }
}

// Touch ids are large; keep mouse at 0 and fingers above it.
int FingerPointerId(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0xFFFF); }

} // namespace

bool SdlEventPump::Poll(Input& input) {
    // A field being edited brings up the text input (a phone's keyboard).
    if (input.textInputActive() != textInput_) {
        textInput_ = input.textInputActive();
        if (textInput_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // SDL's renderer has already turned the window's pointer positions into the logical screen
    // it letterboxes (mouse in logical pixels, fingers as a share of it), whatever the window's
    // size and pixel density.
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break; // touch comes as fingers
            mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
            input.QueuePointer({0, mouseHeld_ ? PointerPhase::Down : PointerPhase::Up,
                                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.QueuePointer({0, PointerPhase::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // A share of the letterboxed screen; a finger on the bars counts as at its edge.
            const Vector2 size = graphics_.LogicalSize();
            const Vector2 position{e.tfinger.x * size.x, e.tfinger.y * size.y};
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            input.QueuePointer({FingerPointerId(e.tfinger.fingerId), phase, position});
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) input.QueueKey({MapKey(e.key.keysym.sym), true});
            break;
        case SDL_KEYUP: input.QueueKey({MapKey(e.key.keysym.sym), false}); break;
        case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
        default: break;
        }
    }
    return running;
}

} // namespace Vexo
