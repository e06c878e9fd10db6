/*
 * Plays a text script against the running game, one command a line, using the same input queue as
 * a player's touches and keys. RunFile reads the lines and RunLine carries each out; a button name
 * goes through TapPoint, which finds an active object whose centre can really be touched. Game
 * time moves only through the host's callbacks, so a command queues its input and then runs frames
 * to let the game react. force-win works differently: it searches the machine for suitable stops
 * and writes them into the reels, while state only reads the game and prints JSON.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "input/TouchPadMessageTarget.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGraphic.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailySpinController.h"
#include "rewards/SpinButton.h"
#include "shell/SlotGuiController.h"
#include "wins/WinningStops.h"

namespace Vexo {

namespace {

// Also drops the carriage return that files with Windows line ends leave after getline. For blank
// text the two searches cross, begin ends up at or past end, and the result is empty.
std::string Trim(const std::string& s) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), space);
    auto end = std::find_if_not(s.rbegin(), s.rend(), space).base();
    return begin < end ? std::string(begin, end) : std::string();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole text must be one finite number: "1.5" passes, "1.5s" fails because peek finds the s.
// The classic locale keeps the decimal point a dot whatever the system's settings.
bool ParseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> out;
    // The stream is tested before peek, because reading up to the end has set its end flag and
    // peek would then mark it failed.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void Collect(GameObject& object, const std::string& name, std::vector<GameObject*>& found) {
    // Returning here skips the children too, so nothing under an inactive or dying parent is
    // found.
    if (object.IsDestroying() || !object.activeInHierarchy()) return;
    if (object.name() == name) found.push_back(&object);
    for (GameObject* child : object.children()) Collect(*child, name, found);
}

// Active objects of that name in the loaded scenes, in scene order.
std::vector<GameObject*> FindAll(const std::string& name) {
    Engine& engine = Engine::Instance();
    std::vector<GameObject*> found;
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects()) Collect(*root, name, found);
    return found;
}

// The left and bottom edges belong to the screen and the far ones do not: x = 0 is on it, x equal
// to the width is off. Coordinates are in the canvas's reference size, not in window pixels.
bool OnScreen(Vector2 p) {
    const Vector2 screen = Canvas::ReferenceSize();
    return p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y;
}

std::string At(Vector2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

// The interface element on top at that point, or null.
GameObject* UiAt(Vector2 screen) {
    UiEventSystem* ui = UiEventSystem::Current();
    UiGraphic* hit = ui ? ui->Raycast(screen) : nullptr;
    if (!hit) return nullptr;
    // The graphic hit may be just a part of a button, so it is mapped to its target before callers
    // compare objects. A graphic without a target stands for itself and can still cover what lies
    // behind it.
    GameObject* target = UiEventSystem::TargetObject(&hit->gameObject());
    return target ? target : &hit->gameObject();
}

// Where a tap on this object would land, or nullopt with the reason.
std::optional<Vector2> PointOf(GameObject& object, const std::string& name, std::string& error) {
    // Interface elements are placed by their rectangle; everything else is a world object, placed
    // through the camera further down.
    if (object.GetComponent<Selectable>() || object.GetComponent<PointerTarget>()) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) {
            error = "'" + name + "' has no place on the screen";
            return std::nullopt;
        }
        const Vector2 centre = rect->screenRect().Center();
        if (!OnScreen(centre)) {
            error = "'" + name + "' lies off the screen at " + At(centre);
            return std::nullopt;
        }
        GameObject* top = UiAt(centre);
        // The centre counts only if the topmost element there is this very object, so a script
        // cannot press a button through a popup.
        if (top != &object) {
            error = top ? "'" + name + "' is covered by '" + top->name() + "' at " + At(centre)
                        : "'" + name + "' cannot be touched at " + At(centre);
            return std::nullopt;
        }
        return centre;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        error = "no camera shows '" + name + "'";
        return std::nullopt;
    }
    const Collider2D* collider = object.GetComponent<Collider2D>();
    // The collider's centre is preferred because it is the part that can be touched, and it may
    // lie away from the object's own position. The depth still comes from the object.
    const Vector3 world = collider ? Vector3{collider->bounds().Center().x, collider->bounds().Center().y,
                                             object.transform().position().z}
                                   : object.transform().position();
    const Vector2 centre = camera->WorldToScreenPoint(world).XY();
    if (!OnScreen(centre)) {
        error = "'" + name + "' lies off the screen at " + At(centre);
        return std::nullopt;
    }
    if (object.GetComponent<VexoFW::SpinButton>()) {
        // The wheel's buttons stand above the interface and take a press before it does; what
        // can cover one is a nearer collider (the hub in front of the wheel's background).
        const Vector3 at = camera->ScreenToWorldPoint(centre);
        const Collider2D* top = Physics2D::OverlapPoint({at.x, at.y});
        if (top != collider) {
            error = top ? "'" + name + "' is covered by '" + top->gameObject().name() + "' at " + At(centre)
                        : "'" + name + "' cannot be touched at " + At(centre);
            return std::nullopt;
        }
        return centre;
    }
    // For other world objects the interface comes first, so any element at that point blocks the
    // tap.
    if (GameObject* top = UiAt(centre)) {
        error = "'" + name + "' is covered by '" + top->name() + "' at " + At(centre);
        return std::nullopt;
    }
    return centre;
}

} // namespace

// Case does not matter and some keys have several names: "esc", "Back" and "ESCAPE" all give
// Escape. An unknown name gives nullopt.
std::optional<Key> ScriptPlayer::ParseKey(const std::string& name) {
    const std::string key = Lower(name);
    if (key == "space") return Key::Space;
    if (key == "escape" || key == "esc" || key == "back") return Key::Escape;
    if (key == "return" || key == "enter") return Key::Return;
    if (key == "left") return Key::Left;
    if (key == "right") return Key::Right;
    if (key == "up") return Key::Up;
    if (key == "down") return Key::Down;
    if (key == "backspace") return Key::Backspace;
    return std::nullopt;
}

// Several objects may share a name, so each is tried in turn and the first one that can be touched
// wins. On failure `error` carries the reason of the first candidate, or says that there was none.
std::optional<Vector2> ScriptPlayer::TapPoint(const std::string& name, std::string& error) {
    std::string firstReason;
    for (GameObject* object : FindAll(name)) {
        // An object that has the right name but takes no presses is passed over without a reason,
        // so it does not hide the real cause of a failure.
        if (!object->GetComponent<Selectable>() && !object->GetComponent<PointerTarget>() &&
            !object->GetComponent<TouchPadMessageTarget>() && !object->GetComponent<VexoFW::SpinButton>())
            continue;
        std::string reason;
        if (std::optional<Vector2> point = PointOf(*object, name, reason)) return point;
        if (firstReason.empty()) firstReason = reason;
    }
    error = firstReason.empty() ? "no visible, active button called '" + name + "'" : firstReason;
    return std::nullopt;
}

void ScriptPlayer::Frames(long count) {
    for (long i = 0; i < count; ++i) host_.step();
}

// Press and release go into separate frames, so the game sees the pointer down for one whole
// frame. A tap therefore takes two frames, and the next command meets its result.
void ScriptPlayer::Tap(Vector2 screen) {
    Input& input = Engine::Instance().input();
    input.QueuePointer({0, PointerPhase::Down, screen});
    Frames(1);
    input.QueuePointer({0, PointerPhase::Up, screen});
    Frames(1);
}

bool ScriptPlayer::RunLine(const std::string& raw, std::string& error) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    // The command ends at the first blank. Without one, gap is npos and substr takes the whole
    // line as the command.
    const size_t gap = line.find_first_of(" \t");
    const std::string command = line.substr(0, gap);
    const std::string rest = gap == std::string::npos ? "" : Trim(line.substr(gap));

    if (command == "wait") {
        float seconds = 0;
        if (!ParseNumber(rest, seconds) || seconds < 0 || seconds > kMaxWait) {
            error = "wait: expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxWait)) + ", got '" +
                    rest + "'";
            return false;
        }
        // Rounded to whole frames: at 1/60 s, 0.5 seconds gives 30 frames, and 0.001 gives none.
        Frames(std::lround(seconds / host_.dt));
        return true;
    }
    if (command == "tap") {
        if (rest.empty()) {
            error = "tap: expected a button name or X Y";
            return false;
        }
        std::istringstream words(rest);
        std::string xs, ys, more;
        words >> xs >> ys >> more;
        float x = 0, y = 0;
        // Exactly two numbers are a point, and anything else is a name: "100 200" is a place,
        // "Button 2" a button. A point is tapped as given, without checking what lies there.
        if (more.empty() && ParseNumber(xs, x) && ParseNumber(ys, y)) {
            if (!OnScreen({x, y})) {
                const Vector2 screen = Canvas::ReferenceSize();
                error = "tap: " + At({x, y}) + " is off the " + std::to_string(static_cast<int>(screen.x)) + "x" +
                        std::to_string(static_cast<int>(screen.y)) + " screen";
                return false;
            }
            Tap({x, y});
            return true;
        }
        std::optional<Vector2> point = TapPoint(rest, error);
        if (!point) {
            error = "tap: " + error;
            return false;
        }
        Tap(*point);
        return true;
    }
    if (command == "hold") {
        // Split at the last blank, since names may contain blanks: "Big Button 1.5" holds "Big
        // Button" for 1.5 seconds, 90 frames at 1/60 s.
        const size_t split = rest.find_last_of(" \t");
        float seconds = 0;
        if (split == std::string::npos || !ParseNumber(rest.substr(split + 1), seconds) || seconds < 0 ||
            seconds > kMaxWait) {
            error = "hold: expected a button name and seconds, got '" + rest + "'";
            return false;
        }
        const std::string name = Trim(rest.substr(0, split));
        std::optional<Vector2> point = TapPoint(name, error);
        if (!point) {
            error = "hold: " + error;
            return false;
        }
        Input& input = Engine::Instance().input();
        input.QueuePointer({0, PointerPhase::Down, *point});
        // At least one frame passes between press and release, even for 0 seconds. The pointer
        // stays where the button was at the press, even if the button moves.
        Frames(std::max(1L, std::lround(seconds / host_.dt)));
        input.QueuePointer({0, PointerPhase::Up, *point});
        Frames(1);
        return true;
    }
    if (command == "force-win") return ForceWin(rest, error);
    if (command == "level-progress") {
        float progress = 0;
        if (!ParseNumber(rest, progress) || progress < 0 || progress > 100) {
            error = "level-progress: expected 0 to 100, got '" + rest + "'";
            return false;
        }
        SlotPlayer* player = SlotPlayer::Instance();
        if (!player) {
            error = "level-progress: there is no player here";
            return false;
        }
        player->SetLevelProgress(progress);
        // Gives the game a frame to respond to the new progress before the next command.
        Frames(1);
        return true;
    }
    if (command == "key") {
        std::optional<Key> key = ParseKey(rest);
        if (!key) {
            error = "key: expected space, escape, return, left, right, up, down or backspace, got '" + rest + "'";
            return false;
        }
        Input& input = Engine::Instance().input();
        input.QueueKey({*key, true});
        Frames(1);
        input.QueueKey({*key, false});
        Frames(1);
        return true;
    }
    if (command == "screenshot") {
        // Five characters is the shortest name with something before the ending, so ".png" alone
        // is refused. The ending may be in capitals.
        if (rest.size() < 5 || Lower(rest.substr(rest.size() - 4)) != ".png") {
            error = "screenshot: the file must end in .png, got '" + rest + "'";
            return false;
        }
        std::string reason;
        if (!host_.screenshot || !host_.screenshot(rest, reason)) {
            error = "screenshot: could not write '" + rest + "': " + (host_.screenshot ? reason : "no renderer");
            return false;
        }
        return true;
    }
    if (command == "state") {
        if (!rest.empty()) {
            error = "state: takes nothing, got '" + rest + "'";
            return false;
        }
        std::fprintf(host_.out, "%s\n", StateJson().c_str());
        // Flushed at once, so a program reading the output gets the state before later commands
        // run.
        std::fflush(host_.out);
        return true;
    }
    error = "unknown command '" + command +
            "' (expected wait, tap, hold, key, screenshot, state, force-win or level-progress)";
    return false;
}

// Works out stops for the machine as it is being played now, with its selected lines and bet, so
// changing either afterwards can change what the stops pay. An error leaves the reels as they
// were.
bool ScriptPlayer::ForceWin(const std::string& what, std::string& error) {
    SlotController* slot = SlotController::CurrentSlot();
    const SlotControls* controls = SlotControls::Instance();
    if (!slot || !controls) {
        error = "force-win: no machine is open";
        return false;
    }
    if (what == "off") {
        // Clears only the flag; simPos keeps its old number. Nothing else here clears the flag, so
        // a forced result stays set until "off".
        for (const Ref<SlotGroupBehavior>& reel : slot->slotGroupsBeh)
            if (SlotGroupBehavior* r = reel.Get()) r->settings.simulate = false;
        return true;
    }
    const std::optional<WantedWin> want = WinningStops::Parse(what);
    if (!want) {
        error = "force-win: expected lose, line, big, huge, mega or off, got '" + what + "'";
        return false;
    }
    const std::string scene = SceneManager::GetActiveScene().name();
    std::optional<RtpMachine> machine = host_.machineOf ? host_.machineOf(scene) : std::nullopt;
    if (!machine) {
        error = "force-win: no machine file builds '" + scene + "'";
        return false;
    }
    // Only the selected lines pay, and they are always lines 1 ... N.
    const auto lines = static_cast<size_t>(std::max(0, controls->SelectedLinesCount()));
    if (machine->lines.size() > lines) machine->lines.resize(lines);
    machine->lineBet = std::max(1, controls->LineBet());
    // Checked after the lines and bet are set, so the problem found is that of the machine to be
    // searched. The strip count must match the reels because stop i is later given to reel i.
    if (const std::string problem = machine->Problem(); !problem.empty() ||
                                                        machine->strips.size() != slot->slotGroupsBeh.size()) {
        error = "force-win: '" + scene + "' cannot be searched" + (problem.empty() ? "" : ": " + problem);
        return false;
    }
    const WinningStops::Bet bet{controls->LineBet(), controls->TotalBet(), slot->settings.useLineBetMultiplier};
    const std::optional<std::vector<int>> stops =
        WinningStops::Find(SpinEvaluator(std::move(*machine)), *want, bet, slot->settings);
    if (!stops) {
        error = "force-win: no stops of '" + scene + "' win '" + what + "' at this bet";
        return false;
    }
    for (size_t i = 0; i < stops->size(); ++i)
        if (SlotGroupBehavior* reel = slot->slotGroupsBeh[i].Get()) {
            reel->settings.simulate = true;
            reel->settings.simPos = (*stops)[i];
        }
    return true;
}

// Stops at the first line that fails and reports it as path, line number from 1 and reason, such
// as "test.txt:3: wait: ...". Blank lines and comments are counted too, so the number matches an
// editor's.
bool ScriptPlayer::RunFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string reason;
        if (!RunLine(line, reason)) {
            error = path + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
        // A quit caused by a command ends the script as a success, and the lines after it are not
        // run.
        if (Engine::Instance().QuitRequested()) break;
    }
    return true;
}

// The keys are the same in every scene. Where an object is absent its value is null, except that
// free_spins becomes 0 and popups an empty list.
std::string ScriptPlayer::StateJson() {
    std::string json = "{\"scene\":" + JsonString(SceneManager::GetActiveScene().name());
    const SlotPlayer* player = SlotPlayer::Instance();
    json += ",\"coins\":" + (player ? std::to_string(player->Coins()) : std::string("null"));
    json += ",\"level\":" + (player ? std::to_string(player->Level()) : std::string("null"));
    const SlotControls* controls = SlotControls::Instance();
    json += ",\"free_spins\":" + std::to_string(controls ? controls->FreeSpins() : 0);
    json += ",\"popups\":[";
    if (const SlotGuiController* gui = SlotGuiController::Instance()) {
        bool first = true;
        for (const PopUpsController* window : gui->PopupsList()) {
            // The comma goes before each name but the first, so the list needs no trimming at its
            // end.
            json += (first ? "" : ",") + JsonString(window->gameObject().name());
            first = false;
        }
    }
    json += "]";
    json += ",\"jackpots\":";
    if (controls)
        json += "{\"mini\":" + std::to_string(controls->MiniJackPot()) + ",\"maxi\":" +
                std::to_string(controls->MaxiJackPot()) + ",\"mega\":" + std::to_string(controls->MegaJackPot()) + "}";
    else
        json += "null";
    const DailyRewardController* daily = DailyRewardController::Instance();
    json += ",\"daily_reward_day\":" + (daily ? std::to_string(daily->RewardDay()) : std::string("null"));
    json += ",\"wheel_available\":";
    // HaveDailySpin is static, so the instance is tested first to tell "no wheel here" (null) from
    // "no spin left" (false).
    json += DailySpinController::Instance() ? (DailySpinController::HaveDailySpin() ? "true" : "false") : "null";
    return json + "}";
}

} // namespace Vexo
