#pragma once
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include "platform/Input.h"
#include "platform/Vector2.h"
#include "wins/RtpMachine.h"

namespace Vexo {

class GameObject;

// Drives the running game from a text file, one command a line, the way a player would: taps go
// through the pointer stream (interface first, then the touch pad), keys through the key queue,
// and time passes in whole frames. Blank lines and lines starting with # are skipped.
//
//   wait SECONDS        let that much game time pass
//   tap NAME            press and release at the centre of the visible, active button or sprite
//                       button whose object is called NAME
//   tap X Y             press and release at that point of the screen (1280×720 or 720×1280)
//   key NAME            space, escape, return, left, right, up, down or backspace
//   screenshot FILE     draw the next frame into FILE (.png)
//   hold NAME SECONDS   press NAME (as tap finds it), keep it pressed that long, release
//   state               print one JSON line: scene, coins, level, free_spins, popups, jackpots,
//                       daily_reward_day, wheel_available
//
// Testing aids, for pictures and checks of states that chance seldom brings (scripts play headless only):
//   force-win WIN       from now on the machine's spins stop where they win WIN: lose, line
//                       (a win under the celebrations), big, huge or mega; off lets chance back
//   level-progress P    set the level bar to P (0 to 100; 100 is the next level)
class ScriptPlayer final {
public:
    struct Host {
        float dt = 1.0f / 60.0f;
        std::function<void()> step; // one frame of the game
        // Draws the next frame into the file; false with a reason when it cannot.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
        std::FILE* out = stdout; // where state lines go
        // The open machine as the payout calculator sees it, found by its scene's name; for force-win.
        std::function<std::optional<RtpMachine>(const std::string& sceneName)> machineOf;
    };

    explicit ScriptPlayer(Host host) : host_(std::move(host)) {}

    // Runs the file to its end; at the first failing line returns false with "FILE:LINE: reason".
    bool RunFile(const std::string& path, std::string& error);
    // Runs one line; false with the reason when it fails.
    bool RunLine(const std::string& line, std::string& error);

    // The state line's JSON object.
    static std::string StateJson();
    // Where `tap NAME` would press, or nullopt with the reason.
    static std::optional<Vector2> TapPoint(const std::string& name, std::string& error);
    static std::optional<Key> ParseKey(const std::string& name);

    // Longest single wait: days pass through --clock and restarts, not through frames.
    static constexpr float kMaxWait = 3600.0f;

private:
    void Frames(long count);
    void Tap(Vector2 screen);
    bool ForceWin(const std::string& what, std::string& error);

    Host host_;
};

} // namespace Vexo
