#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "anim/EaseAnim.h"
#include "anim/TweenSeq.h"
#include "platform/AudioClip.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "wins/LampsFlash.h"

namespace Vexo {
class AudioSource;
class GameObject;
class SpriteAnimation;
class SpriteRenderer;
} // namespace Vexo

namespace VexoFW {

using namespace Vexo;

class ArrowBeviour;
class LampsControllerGUI;
class Sector;
class SpinButton;

enum class RotDir { Counter = 0, ClockWise = 1 };

// A fortune wheel: the disc (`Reel`) with its sectors, the pointer at the top, lamps, the spin and
// background buttons. A spin draws a sector with equal chance, winds back a little, turns the disc
// whole turns and on to that sector, overshoots and settles back, then reports the sector's coins.
//
// Sector i sits at 90° − i·(360°/sectors) on the disc (sector 0 at the top, then clockwise).
class WheelController final : public Component {
public:
    // ---- Configuration (scene data)
    Ref<GameObject> Reel;
    Ref<SpriteAnimation> pointerAnimator;
    Ref<LampsControllerGUI> lampsController;
    Ref<SpinButton> spinButton;
    Ref<SpinButton> backGroundButton;
    Ref<SpinButton> closeButton; // the red X: closes the wheel whenever the background would
    Ref<ArrowBeviour> arrowBeviour;
    Ref<SpriteRenderer> sectorLight;
    Ref<GameObject> mod_blocker;      // removed after a result
    Ref<GameObject> mod_wheel_button; // removed at once after a result
    float inRotTime = 0.2f;    // [0, 1]
    float inRotAngle = 5;      // degrees, [0, 10]
    float mainRotTime = 1;     // >= 0.1
    EaseAnim mainRotEase = EaseAnim::EaseLinear;
    float outRotTime = 0.2f;   // [0, 1]
    float outRotAngle = 5;     // degrees, [0, 10]
    float spinStartDelay = 0;  // >= 0
    int spinSpeedMultiplier = 1; // whole extra turns, >= 1
    RotDir rotDir = RotDir::Counter;
    LampsFlash lampsFlashAtStart = LampsFlash::Random;
    LampsFlash lampsFlashDuringSpin = LampsFlash::Sequence;
    LampsFlash lampsFlashEnd = LampsFlash::All;
    int lightBlinkCount = 4; // >= 0
    int arrowBlinkCount = 2;
    AudioClipPtr spinSound;
    bool simulate = false; // always stop on simPos
    int simPos = 0;
    bool debug = false;

    // Raised after every spin with the coins and the big-win flag of the sector it stopped on.
    Event<int, bool> SpinResultEvent;

    SpinButton* BackGroundButton() const { return backGroundButton.Get(); }
    SpinButton* CloseButton() const { return closeButton.Get(); }

    // ---- Operations
    void StartSpin(std::function<void()> completeCallBack);
    void StartSpin() { StartSpin(nullptr); }
    void SetBlocked(bool blockSpin, bool blockBkgButton);
    void SetTouchActivity(bool spinButtonActive, bool active);
    // The SPIN hub looks ready, or dimmed while no spin waits.
    void ShowSpinReady(bool ready);
    // The tint of a wheel button that cannot act.
    static constexpr Color kDisabledTint{0.5f, 0.5f, 0.56f, 1};
    // Degrees the disc turns to bring `nextOrderPosition` under the pointer (a full turn for the
    // sector already there).
    float GetAngleToNextSector(int nextOrderPosition);
    int GetWin(bool& isBigWin) const;
    void CheckResult();
    void SectorLightShow(std::function<void()> completeCallBack);
    void CancelSpin();
    void CancelLight();
    void Validate();
    void UpdateRand();
    void RotateWheel(std::function<void()> rotCallBack);

    // ---- State
    bool blocked() const { return blocked_; }
    bool IsSpinning() const { return tS.has_value(); }
    const std::vector<Ref<Sector>>& sectors() const { return sectors_; }
    int sectorsCount() const { return static_cast<int>(sectors_.size()); }
    int rand() const { return rand_; }
    float sectorAngleDeg() const { return sectorAngleDeg_; }
    int currSector() const { return currSector_; }
    int nextSector() const { return nextSector_; }
    float angleSpeed() const { return angleSpeed_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override { Validate(); }

private:
    void CollectSectors();
    void SetLamps(LampsFlash mode);
    void StopPointer();
    void RotateReel(float degrees);
    Routine RemoveBlockers();
    TweenStep TurnStep(float angle, float time, float delay, EaseAnim ease, bool main);
    bool SoundOn() const;
    float SoundVolume() const;
    void Debug(const std::string& line) const;

    std::vector<Ref<Sector>> sectors_;
    int rand_ = 0;
    float sectorAngleDeg_ = 0, sectorAngleRad_ = 0;
    int currSector_ = 0, nextSector_ = 0;
    std::optional<TweenSeq> tS, lightTS;
    Ref<AudioSource> audioSource_;
    float rotDirF_ = 1;
    float angleSpeed_ = 0;
    bool blocked_ = false;
};

} // namespace VexoFW
