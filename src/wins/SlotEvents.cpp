/*
 * Turns the operation names listed by winning rows into actions, through a map from name to
 * function that Awake fills. InvokeEvent runs one list of names and then raises InvokedEvent with
 * the chests that list opened. ShowChestMiniGame opens its window at once, while the other popups
 * go through RequestPopUp, which counts them and leaves the opening to a Launch routine. Resume
 * starts chests by that same delayed route and sets how many coming event lists are passed over.
 */
#include "wins/SlotEvents.h"

#include "core/PopUpHost.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"

namespace Vexo {

namespace {
// An announcement waits this long after its event, so the win's coins and sounds come first.
constexpr float kLaunchDelay = 1.0f;
} // namespace

SlotEvents* SlotEvents::Instance() { return Singleton<SlotEvents>::Get(); }
PopUpHost* SlotEvents::MGUI() const { return PopUpHost::Instance(); }

void SlotEvents::Awake() {
    if (!Singleton<SlotEvents>::Claim(*this)) {
        // A second instance leaves before it binds anything or takes the LineEvents slot, so the
        // first stays registered under both types.
        Destroy(gameObject());
        return;
    }
    Singleton<LineEvents>::Set(*this);
    const std::pair<const char*, void (SlotEvents::*)()> operations[] = {
        {"mod_line_event_FreeSpin_x3", &SlotEvents::mod_line_event_FreeSpin_x3},
        {"mod_line_event_FreeSpin_x4", &SlotEvents::mod_line_event_FreeSpin_x4},
        {"mod_line_event_FreeSpin_x5", &SlotEvents::mod_line_event_FreeSpin_x5},
        {"mod_count_event_Scatter", &SlotEvents::mod_count_event_Scatter},
        {"mod_line_event_Bonus_x3", &SlotEvents::mod_line_event_Bonus_x3},
        {"mod_line_event_Bonus_x4", &SlotEvents::mod_line_event_Bonus_x4},
        {"mod_line_event_Bonus_x5", &SlotEvents::mod_line_event_Bonus_x5},
        {"ShowChestMiniGame", &SlotEvents::ShowChestMiniGame},
        {"AddLevelProgress_100", &SlotEvents::AddLevelProgress_100},
        {"AddLevelProgress_50", &SlotEvents::AddLevelProgress_50},
    };
    // Captured by name: the browser build's compiler cannot capture a structured binding.
    for (const auto& [name, operation] : operations) Bind(name, [this, op = operation] { (this->*op)(); });
}

void SlotEvents::Start() { popups_count = 0; }

void SlotEvents::OnDestroy() {
    Singleton<SlotEvents>::Release(*this);
    Singleton<LineEvents>::Release(*this);
}

void SlotEvents::Bind(const std::string& operation, std::function<void()> action) {
    operations_[operation] = std::move(action);
}

bool SlotEvents::IsBound(const std::string& operation) const { return operations_.count(operation) > 0; }

bool SlotEvents::HasNoPopUp() const {
    const PopUpHost* gui = MGUI();
    return !gui || gui->HasNoPopUp();
}

void SlotEvents::InvokeEvent(const std::vector<std::string>& operations) {
    // Each call uses up one skip whatever its list holds, and raises no InvokedEvent: after
    // Resume(2, ...) two calls do nothing and the third runs.
    if (skip_ > 0) {
        --skip_;
        return;
    }
    SettingsBatch batch(Engine::Instance().settings());
    opened_.clear();
    for (const std::string& name : operations) {
        auto it = operations_.find(name);
        if (it == operations_.end()) {
            Log::Info("Line event '" + name + "' has nothing bound to it in this machine.");
            continue;
        }
        auto action = it->second; // the action may bind or unbind others
        action();
    }
    // Moved to a local before the listeners run, so a listener that calls InvokeEvent again cannot
    // change the list being passed on.
    const std::vector<std::string> opened = std::move(opened_);
    opened_.clear();
    InvokedEvent.Raise(opened);
}

void SlotEvents::Resume(int count, const std::vector<std::string>& chests) {
    skip_ = std::max(count, 0);
    for (const std::string& chest : chests) {
        // Flag and total are set before the routine's delay, so a chest still waiting is already
        // counted.
        win_event_state = true;
        ++total_popups;
        StartRoutine(Launch(ChestTemplate(chest)));
    }
}

void SlotEvents::ShowChestMiniGame() {
    if (!chestsTemplate) return;
    Open(chestsTemplate);
    opened_.push_back("ShowChestMiniGame");
}

void SlotEvents::RequestChest(const std::string& operation) {
    const Prefab& chest = ChestTemplate(operation);
    if (!chest) return;
    RequestPopUp(chest);
    opened_.push_back(operation);
}

void SlotEvents::RequestPopUp(const Prefab& popupTemplate) {
    win_event_state = true;
    Log::Info("SlotEvents: a popup is requested");
    ++total_popups;
    StartRoutine(Launch(popupTemplate));
}

Routine SlotEvents::Launch(Prefab popupTemplate) {
    // The delay comes before the test for open popups, so one that opens during that second is
    // waited for too. The template is held by value because the routine outlives the call that
    // started it.
    co_await WaitSeconds(kLaunchDelay);
    co_await WaitUntil([this] { return HasNoPopUp(); });
    Open(popupTemplate);
    co_await NextFrame();
    // This rises even when Open found no host or an empty template, so popups_count can still
    // catch up with total_popups.
    ++popups_count;
    Log::Info("SlotEvents: popup " + std::to_string(popups_count) + " of " + std::to_string(total_popups) + " opened");
}

const Prefab& SlotEvents::ChestTemplate(const std::string& chest) const {
    return chest == "mod_line_event_Bonus_x4" ? chestsTemplate_1 : chestsTemplate;
}

void SlotEvents::Open(const Prefab& popupTemplate) {
    if (PopUpHost* gui = MGUI(); gui && popupTemplate) gui->OpenPopUp(popupTemplate);
}

} // namespace Vexo
