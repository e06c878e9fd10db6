// What the page (and its browser test) may ask the running game: the same state and tap points
// the headless script player uses, so a test in the browser taps what a player sees. Browser
// builds only.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include "app/ScriptPlayer.h"
#include "core/SlotController.h"
#include "platform/Screen.h"
#include "platform/web/BrowserFrameLoop.h"

extern "C" {

// The script player's state line: scene, coins, level, popups, daily reward day, ...
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vexo_state() {
    static std::string json;
    json = Vexo::ScriptPlayer::StateJson();
    return json.c_str();
}

// What the machine on screen is doing: 0 standing, 1 spinning, 2 showing what the spin won;
// -1 outside a machine.
EMSCRIPTEN_KEEPALIVE int vexo_machine_state() {
    const Vexo::SlotController* slot = Vexo::SlotController::CurrentSlot();
    if (slot == nullptr) return -1;
    return slot->IsSpinning() ? 1 : slot->IsIdle() ? 0 : 2;
}

// The game's screen as "width,height" logical pixels: it turns with the page. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vexo_screen_size() {
    static std::string text;
    const Vexo::Vector2 size = Vexo::Screen::size();
    text = std::to_string(static_cast<int>(size.x)) + "," + std::to_string(static_cast<int>(size.y));
    return text.c_str();
}

// Where a tap on the visible button of that name would land, in the game's screen, as
// "x,y"; otherwise "!" and the reason. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vexo_tap_point(const char* name) {
    static std::string text;
    std::string error;
    if (const auto point = Vexo::ScriptPlayer::TapPoint(name, error)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f,%.1f", point->x, point->y);
        text = buffer;
    } else {
        text = "!" + error;
    }
    return text.c_str();
}

// Milliseconds the game itself spent on the last frame.
EMSCRIPTEN_KEEPALIVE double vexo_frame_work_ms() { return Vexo::BrowserFrameLoop::LastFrameMilliseconds(); }

} // extern "C"
