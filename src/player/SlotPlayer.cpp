#include "player/SlotPlayer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SaturatingMath.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"

namespace Vexo {

namespace {

// Balances, wins and levels are ints >= 0: wide results saturate instead of wrapping.
int Saturate(int64_t value) { return std::max(0, SaturateToInt(value)); }

// `base` + `count` for a base in [0, INT_MAX]; a count that alone reaches INT_MAX is kept there,
// so the sum cannot overflow 64 bits either.
int64_t WideSum(int base, int64_t count) { return count >= INT_MAX ? int64_t{INT_MAX} : int64_t{base} + count; }

SettingsStore& Store() { return Engine::Instance().settings(); }

int64_t ReadCount(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

int64_t AddCount(int64_t total, int64_t count) {
    int64_t sum = 0;
    return __builtin_add_overflow(total, count, &sum) ? INT64_MAX : sum;
}

// The game keeps the stored progress below 100, turning whole hundreds into levels as they come.
// A little more (an older save, a hand edit) still converts into levels while loading; a hundred
// levels' worth at once was never earned and is treated as damage.
constexpr float kMaxStoredProgress = 100.0f * 100.0f;

// The stored int under `key`, or `fallback` when there is none or it is unusable (then the store
// sets the value aside and says so).
int LoadInt(const std::string& key, int fallback) {
    SettingsStore& store = Store();
    int value = fallback;
    switch (store.ReadInt(key, value)) {
    case ReadStatus::Ok: return value;
    case ReadStatus::Damaged: store.SetAside(key, "does not read as an int"); return fallback;
    case ReadStatus::Missing: break;
    }
    return fallback;
}

} // namespace

SlotPlayer* SlotPlayer::Instance() { return Singleton<SlotPlayer>::Get(); }

// ---------------------------------------------------------------- lifecycle

void SlotPlayer::Awake() {
    if (!Singleton<SlotPlayer>::Claim(*this)) {
        duplicate_ = true;
        Log::Info("SlotPlayer: a player already exists; removing the copy on \"" + gameObject().name() + "\"");
        Destroy(gameObject());
        return;
    }
    Singleton<Wallet>::Set(*this);
}

void SlotPlayer::Start() {
    if (duplicate_) return;
    Validate();
    LoadCoins();
    LoadLevel();
    LoadLevelProgress();
}

void SlotPlayer::OnDestroy() {
    Singleton<SlotPlayer>::Release(*this);
    Singleton<Wallet>::Release(*this);
}

void SlotPlayer::OnValidate() { Validate(); }

void SlotPlayer::Validate() {
    defCoinsCount = std::max(0, defCoinsCount);
    defFBCoinsCount = std::max(0, defFBCoinsCount);
    defLevel = std::max(0, defLevel);
    levelUpReward = std::max(0, levelUpReward);
}

// ---------------------------------------------------------------- balance

void SlotPlayer::AddCoins(int count) { AddCoins(int64_t{count}); }
void SlotPlayer::AddCoins(int64_t count) { Move(WideSum(coins_, count), CoinReason::Adjustment, true); }
void SlotPlayer::SetCoinsCount(int count) { SetCoinsCount(int64_t{count}, true); }
void SlotPlayer::SetCoinsCount(int64_t count) { SetCoinsCount(count, true); }
void SlotPlayer::SetCoinsCount(int count, bool raiseEvent) { SetCoinsCount(int64_t{count}, raiseEvent); }
void SlotPlayer::SetCoinsCount(int64_t count, bool raiseEvent) { Move(count, CoinReason::Adjustment, raiseEvent); }

void SlotPlayer::Credit(int64_t count, CoinReason reason) {
    if (count <= 0) return;
    Log::Info("Wallet: +" + std::to_string(count) + " (" + CoinReasonName(reason) + ")");
    Move(WideSum(coins_, count), reason, true);
}

bool SlotPlayer::Charge(int64_t count, CoinReason reason) {
    if (count < 0 || int64_t{coins_} < count) return false;
    Log::Info("Wallet: -" + std::to_string(count) + " (" + CoinReasonName(reason) + ")");
    Move(int64_t{coins_} - count, reason, true);
    return true;
}

void SlotPlayer::Move(int64_t target, CoinReason reason, bool raiseEvent) {
    const int value = Saturate(target);
    const int old = coins_;
    coins_ = value;
    const bool metered = !loading_;
    const int64_t lost = metered && target > INT_MAX ? target - INT_MAX : 0;
    if (lost > 0) {
        overCap_ = AddCount(overCap_, lost);
        Log::Warning("The balance is full at " + std::to_string(INT_MAX) + " coins: " + std::to_string(lost) +
                     " more coins could not be credited.");
    }
    if (value == old && lost == 0) return;
    if (metered) {
        if (value > old) credited_ = AddCount(credited_, int64_t{value} - old);
        if (value < old) debited_ = AddCount(debited_, int64_t{old} - value);
    }
    if (saveData) {
        SettingsBatch batch(Store());
        Store().SetInt(saveCoinsKey, coins_);
        if (metered) SaveMeters();
    }
    if (value != old && raiseEvent) ChangeCoinsEvent.Raise(coins_);
    if (metered) CoinsMovedEvent.Raise(CoinMovement{reason, int64_t{value} - old, lost, coins_});
}

void SlotPlayer::SaveMeters() {
    SettingsStore& store = Store();
    store.SetString(saveCreditedKey, std::to_string(credited_));
    store.SetString(saveDebitedKey, std::to_string(debited_));
    store.SetString(saveOverCapKey, std::to_string(overCap_));
}

void SlotPlayer::LoadMeters() {
    const SettingsStore& store = Store();
    credited_ = ReadCount(store.GetString(saveCreditedKey));
    debited_ = ReadCount(store.GetString(saveDebitedKey));
    overCap_ = ReadCount(store.GetString(saveOverCapKey));
}

bool SlotPlayer::HasMoneyForBet(int totalBet) const { return coins_ >= totalBet; }
bool SlotPlayer::HasMoneyForBet(int64_t totalBet) const { return int64_t{coins_} >= totalBet; }

void SlotPlayer::AddFbCoins() {
    SettingsStore& store = Store();
    if (store.GetInt(saveFbCoinsKey, 0) != 0) return;
    // The flag is kept even when saving is off: the bonus is once per installation.
    store.SetInt(saveFbCoinsKey, 1);
    Credit(defFBCoinsCount, CoinReason::SocialBonus);
}

// ---------------------------------------------------------------- win amount

void SlotPlayer::AddWinCoins(int count) { AddWinCoins(int64_t{count}); }
void SlotPlayer::AddWinCoins(int64_t count) { SetWinCoinsCount(WideSum(winCoins_, count)); }
void SlotPlayer::SetWinCoinsCount(int count) { SetWinCoinsCount(int64_t{count}); }

void SlotPlayer::SetWinCoinsCount(int64_t count) {
    const int value = Saturate(count);
    const int old = winCoins_;
    winCoins_ = value;
    if (value != old) ChangeWinCoinsEvent.Raise(value);
}

void SlotPlayer::TakeWin(CoinReason reason) {
    Credit(winCoins_, reason);
    SetWinCoinsCount(0);
}

// ---------------------------------------------------------------- level

void SlotPlayer::AddLevel(int count) { ApplyLevel(int64_t{level_} + count, true); }
void SlotPlayer::SetLevel(int count) { ApplyLevel(count, true); }
void SlotPlayer::SetLevel(int count, bool raiseEvent) { ApplyLevel(count, raiseEvent); }

void SlotPlayer::ApplyLevel(int64_t count, bool raiseEvent) {
    const int value = Saturate(count);
    const int old = level_;
    level_ = value;
    if (value == old) return;
    // Levels gained times the reward; a lower level earns nothing. Wide, so many levels at once
    // saturate rather than wrap.
    const int reward = raiseEvent ? Saturate((int64_t{value} - old) * levelUpReward) : 0;
    const bool owed = useLevelUpReward && reward > 0;
    if (owed) pendingReward_ = AddCount(pendingReward_, reward);
    if (saveData) {
        SettingsBatch batch(Store());
        Store().SetInt(saveLevelKey, level_);
        if (owed) Store().SetString(saveLevelRewardKey, std::to_string(pendingReward_));
    }
    if (!raiseEvent) return;
    ChangeLevelEvent.Raise(level_, reward, useLevelUpReward);
}

void SlotPlayer::PayLevelReward(int64_t count) {
    const int64_t paid = std::clamp<int64_t>(count, 0, pendingReward_);
    if (paid == 0) return;
    pendingReward_ -= paid;
    SettingsBatch batch(Store());
    if (saveData) Store().SetString(saveLevelRewardKey, std::to_string(pendingReward_));
    Credit(paid, CoinReason::LevelReward);
}

void SlotPlayer::AddLevelProgress(float count) { SetLevelProgress(levelProgress_ + count, true); }
void SlotPlayer::SetLevelProgress(float count) { SetLevelProgress(count, true); }

void SlotPlayer::SetLevelProgress(float count, bool raiseEvent) {
    // Written so NaN becomes 0 too: a NaN progress would never compare >= 100 again and stop
    // the player levelling for good (and be written and announced on every spin).
    float progress = count > 0 ? count : 0.0f;
    const bool levelledUp = progress >= 100;
    if (levelledUp) {
        // Whole hundreds become levels, always announced; the rest is dropped. A progress too
        // large for the level (or infinite) saturates it.
        const int64_t gained = progress >= 100.0f * static_cast<float>(INT_MAX)
                                   ? int64_t{INT_MAX}
                                   : static_cast<int64_t>(progress) / 100;
        ApplyLevel(int64_t{level_} + gained, true);
        progress = 0;
    }
    const float old = levelProgress_;
    levelProgress_ = progress;
    // After a level-up the 0 is stored even when the live progress was 0 already: a stored
    // progress of 100 or more (converted while loading) would otherwise stay in the store and
    // pay the same levels again at every start.
    if (saveData && (progress != old || levelledUp)) Store().SetFloat(saveLevelProgressKey, levelProgress_);
    if (progress != old && raiseEvent) ChangeLevelProgressEvent.Raise(levelProgress_);
}

// ---------------------------------------------------------------- loading and reset

void SlotPlayer::LoadCoins() {
    const int value = saveData ? LoadInt(saveCoinsKey, defCoinsCount) : defCoinsCount;
    if (saveData) LoadMeters();
    // The loaded balance is where the meters start, not a credit.
    loading_ = true;
    SetCoinsCount(value, false);
    loading_ = false;
    LoadCoinsEvent.Raise(coins_);
}

void SlotPlayer::LoadLevel() {
    // A save without a level is a new player; a stored level (even 0, from older saves) is kept.
    const int value = saveData ? LoadInt(saveLevelKey, defLevel) : defLevel;
    pendingReward_ = saveData ? ReadCount(Store().GetString(saveLevelRewardKey)) : 0;
    SetLevel(value, false);
    LoadLevelEvent.Raise(level_);
}

void SlotPlayer::LoadLevelProgress() {
    float value = 0.0f;
    if (saveData) {
        SettingsStore& store = Store();
        const ReadStatus status = store.ReadFloat(saveLevelProgressKey, value);
        if (status == ReadStatus::Damaged) store.SetAside(saveLevelProgressKey, "does not read as a float");
        const bool usable = status == ReadStatus::Ok && std::isfinite(value) && value <= kMaxStoredProgress;
        if (status == ReadStatus::Ok && !usable)
            store.SetAside(saveLevelProgressKey, "is not a level progress the game stores");
        if (!usable) value = 0.0f;
    }
    SetLevelProgress(value, false);
    LoadLevelProgressEvent.Raise(levelProgress_);
}

void SlotPlayer::SetDefaultData() {
    credited_ = debited_ = overCap_ = 0;
    pendingReward_ = 0;
    SettingsBatch batch(Store());
    if (saveData) {
        SaveMeters();
        Store().SetString(saveLevelRewardKey, "0");
    }
    loading_ = true; // a fresh start, not a credit or a debit
    SetCoinsCount(defCoinsCount, true);
    loading_ = false;
    Store().SetInt(saveFbCoinsKey, 0);
    // Announced, but a reset from below the start level earns no level-up reward.
    const int before = level_;
    SetLevel(defLevel, false);
    if (level_ != before) ChangeLevelEvent.Raise(level_, 0, useLevelUpReward);
    SetLevelProgress(0, true);
}

} // namespace Vexo
