/*
 * Runs a fortune wheel: it draws a sector, turns the disc to it in tweened phases and pays out its
 * coins. StartSpin blocks the buttons, starts the sound and hands over to RotateWheel, whose
 * sequence winds back, makes the main turn, settles and calls CheckResult, then runs the callback
 * that reports the result. Update keeps redrawing rand_, and StartSpin freezes it into
 * nextSector_; currSector_ follows once the disc has settled. A set tS means a spin is under way
 * and a set lightTS a light show.
 */
#include "rewards/WheelController.h"

#include <algorithm>
#include <cmath>

#include "anim/SimpleTween.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/SpriteAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "player/SlotPlayer.h"
#include "player/SoundMaster.h"
#include "rewards/ArrowBeviour.h"
#include "rewards/LampsControllerGUI.h"
#include "rewards/Sector.h"
#include "rewards/SpinButton.h"

namespace VexoFW {

void WheelController::Debug(const std::string& line) const {
    if (debug) Log::Info("Wheel: " + line);
}

// Without a SoundMaster, sound counts as on, and SoundVolume gives full volume.
bool WheelController::SoundOn() const {
    const SoundMaster* sound = SoundMaster::Instance();
    return !sound || sound->SoundOn();
}

float WheelController::SoundVolume() const {
    const SoundMaster* sound = SoundMaster::Instance();
    return sound ? sound->Volume() : 1.0f;
}

// The order found here gives the sectors their numbers, which rand_, simPos, nextSector_ and
// currSector_ use as indices. The angles assume that they follow each other clockwise round the
// disc.
void WheelController::CollectSectors() {
    sectors_.clear();
    for (Sector* s : gameObject().GetComponentsInChildren<Sector>(true)) sectors_.emplace_back(*s);
}

void WheelController::SetLamps(LampsFlash mode) {
    if (LampsControllerGUI* lamps = lampsController.Get()) lamps->lampFlash = mode;
}

void WheelController::StopPointer() {
    if (SpriteAnimation* pointer = pointerAnimator.Get()) {
        pointer->SetEnabled(false);
        pointer->speed = 0;
        pointer->SetFrame(0);
        pointer->transform().SetLocalEulerAngles({});
    }
}

void WheelController::RotateReel(float degrees) {
    if (GameObject* reel = Reel.Get()) reel->transform().Rotate({0, 0, degrees});
}

void WheelController::Start() {
    CollectSectors();
    Debug("sectorsCount: " + std::to_string(sectors_.size()));
    // Guards the division; eight sectors give 45 degrees each.
    if (!sectors_.empty()) {
        sectorAngleDeg_ = 360.0f / static_cast<float>(sectors_.size());
        sectorAngleRad_ = sectorAngleDeg_ * 3.14159265f / 180.0f;
    }
    StopPointer();
    SetLamps(lampsFlashAtStart);
    UpdateRand();
    if (AudioSource* source = GetComponent<AudioSource>()) {
        source->playOnAwake = false;
        audioSource_ = Ref<AudioSource>(*source);
    }
}

void WheelController::Update() { UpdateRand(); }

// The upper end is left out, so the draw covers 0 to sectorsCount() - 1.
void WheelController::UpdateRand() { rand_ = Random::Range(0, sectorsCount()); }

void WheelController::OnDestroy() { CancelSpin(); }

void WheelController::Validate() {
    inRotTime = std::clamp(inRotTime, 0.0f, 1.0f);
    inRotAngle = std::clamp(inRotAngle, 0.0f, 10.0f);
    mainRotTime = std::max(mainRotTime, 0.1f);
    outRotTime = std::clamp(outRotTime, 0.0f, 1.0f);
    outRotAngle = std::clamp(outRotAngle, 0.0f, 10.0f);
    spinStartDelay = std::max(spinStartDelay, 0.0f);
    // At least one whole turn is needed: on a clockwise wheel GetAngleToNextSector can return a
    // negative angle, and the added 360 keeps the main turn going forward.
    spinSpeedMultiplier = std::max(spinSpeedMultiplier, 1);
    lightBlinkCount = std::max(lightBlinkCount, 0);
    if (simulate) {
        // Collected afresh so that simPos is clamped against the current sectors; with none it
        // becomes 0.
        CollectSectors();
        simPos = std::clamp(simPos, 0, std::max(0, sectorsCount() - 1));
    }
}

void WheelController::StartSpin(std::function<void()> completeCallBack) {
    if (ArrowBeviour* arrow = arrowBeviour.Get()) arrow->CancelTween();
    // A spin in progress ignores further starts, and their callback is not called.
    if (tS) return;
    Debug("rand: " + std::to_string(rand_));
    nextSector_ = rand_;
    // None of the spin's own steps lifts this block; SetBlocked or SetTouchActivity has to be
    // called for the next press.
    SetBlocked(true, true);
    // A light show left from the last spin would make SectorLightShow return at once for this one.
    CancelLight();

    // Read once for the whole spin: the winning sound follows the setting at the start, while its
    // volume is read when it plays.
    const bool soundOn = SoundOn();
    if (AudioSource* source = audioSource_.Get()) {
        source->Stop();
        if (spinSound && soundOn) {
            source->SetVolume(SoundVolume());
            source->clip = spinSound;
            source->loop = true;
            source->Play();
        }
    }

    const Ref<WheelController> self(*this);
    RotateWheel([self, soundOn, completeCallBack] {
        WheelController* wheel = self.Get();
        if (!wheel) return;
        if (wheel->sectorLight) wheel->SectorLightShow(nullptr);
        AudioSource* source = wheel->audioSource_.Get();
        if (source) {
            source->Stop();
            source->loop = false;
        }
        // The settle phase has already moved currSector_ to the winning sector by now.
        const int at = wheel->currSector_;
        Sector* winner = at >= 0 && at < wheel->sectorsCount() ? wheel->sectors_[static_cast<size_t>(at)].Get() : nullptr;
        if (source && winner && winner->hitSound && soundOn) {
            source->SetVolume(wheel->SoundVolume());
            source->PlayOneShot(winner->hitSound);
        }
        bool isBigWin = false;
        const int coins = wheel->GetWin(isBigWin);
        wheel->SpinResultEvent(coins, isBigWin);
        if (completeCallBack) completeCallBack();
    });
}

float WheelController::GetAngleToNextSector(int next) {
    rotDirF_ = rotDir == RotDir::ClockWise ? -1.0f : 1.0f;
    // With eight sectors on a clockwise wheel, going from 2 to 5 gives -135, from 5 to 2 gives 45
    // * (8 + 3) = 495, and staying on the same sector gives a full 360. RotateWheel's main turn
    // applies rotDirF_ once more, so these become +135, -495 and -360 about z, which bring the
    // wanted sector to the pointer.
    const int d = currSector_ - next;
    if (d < 0) return rotDirF_ * static_cast<float>(next - currSector_) * sectorAngleDeg_;
    return sectorAngleDeg_ * (static_cast<float>(sectorsCount()) - rotDirF_ * static_cast<float>(d));
}

// One turning phase: a value tween from 0 to `angle`, the disc turned by the change of each step.
// The main phase also drives the pointer's flapping with the disc's speed.
TweenStep WheelController::TurnStep(float angle, float time, float delay, EaseAnim ease, bool main) {
    const Ref<WheelController> self(*this);
    return [self, angle, time, delay, ease, main](std::function<void()> next) {
        WheelController* wheel = self.Get();
        if (!wheel) return;
        // Shared between the update calls, so each one turns the disc by the change since the one
        // before.
        auto previous = std::make_shared<float>(0.0f);
        SimpleTween::Value(Ref<GameObject>(wheel->gameObject()), 0, angle, time)
            .SetDelay(delay)
            .SetEase(ease)
            .SetOnUpdate([self, previous, main](float value) {
                WheelController* w = self.Get();
                if (!w) return;
                // A positive angle turns against the spin and a negative one with it: on a
                // clockwise wheel a value going from 0 to -30 turns the disc by -30 degrees.
                const float turn = w->rotDirF_ * (*previous - value);
                *previous = value;
                w->RotateReel(turn);
                if (main) {
                    // Degrees per tween update, not per second.
                    w->angleSpeed_ = turn;
                    if (SpriteAnimation* pointer = w->pointerAnimator.Get()) pointer->speed = std::abs(turn);
                }
            })
            .AddCompleteCallBack(std::move(next));
    };
}

// Each phase builds its TurnStep when its turn comes, not up front, so it uses the values that
// Validate has clamped in the first step. If the wheel is destroyed on the way, a phase returns
// without calling next and the sequence goes no further.
void WheelController::RotateWheel(std::function<void()> rotCallBack) {
    const Ref<WheelController> self(*this);
    TweenSeq seq;
    seq.Add([self](std::function<void()> next) {
        WheelController* w = self.Get();
        if (!w) return;
        w->rotDirF_ = w->rotDir == RotDir::ClockWise ? -1.0f : 1.0f;
        w->Validate();
        w->SetLamps(w->lampsFlashDuringSpin);
        // Replaces the drawn sector with the configured one; it follows Validate, which brings
        // simPos into range.
        if (w->simulate) w->nextSector_ = w->simPos;
        next();
    });
    // Wind-back.
    seq.Add([self](std::function<void()> next) {
        if (WheelController* w = self.Get())
            w->TurnStep(w->inRotAngle, w->inRotTime, w->spinStartDelay, EaseAnim::EaseLinear, false)(std::move(next));
    });
    // Main turn: whole turns and on to the next sector, plus what the wind-back and the settle take back.
    seq.Add([self](std::function<void()> next) {
        WheelController* w = self.Get();
        if (!w) return;
        if (SpriteAnimation* pointer = w->pointerAnimator.Get()) pointer->SetEnabled(true);
        // Clockwise from 2 to 5 of eight with spinSpeedMultiplier 4 gives -135 + 1440 = 1305. With
        // both side angles at 10 the main turn is 1325, and the three phases add up to 10 - 1325 +
        // 10 = -1305 about z, the same position as +135.
        const float angleZ = w->GetAngleToNextSector(w->nextSector_) +
                             static_cast<float>(std::max(0, w->spinSpeedMultiplier)) * 360.0f;
        w->Debug("next: " + std::to_string(w->nextSector_) + " ;angle: " + std::to_string(angleZ));
        w->TurnStep(-(angleZ + w->outRotAngle + w->inRotAngle), w->mainRotTime, 0, w->mainRotEase, true)(
            [self, next] {
                if (WheelController* wheel = self.Get()) {
                    wheel->StopPointer();
                    wheel->angleSpeed_ = 0;
                    wheel->SetLamps(wheel->lampsFlashEnd);
                }
                next();
            });
    });
    // Settle back onto the sector.
    seq.Add([self](std::function<void()> next) {
        WheelController* w = self.Get();
        if (!w) return;
        w->TurnStep(w->outRotAngle, w->outRotTime, 0, EaseAnim::EaseLinear, false)([self, next] {
            if (WheelController* wheel = self.Get()) {
                if (SpriteAnimation* pointer = wheel->pointerAnimator.Get()) pointer->transform().SetLocalEulerAngles({});
                // Set before CheckResult, which reads it. A spin cancelled earlier leaves the
                // former sector in place.
                wheel->currSector_ = wheel->nextSector_;
                wheel->CheckResult();
            }
            next();
        });
    });
    seq.Add([self, rotCallBack](std::function<void()> next) {
        // tS is still set during the callback, so a StartSpin called from it or from a
        // SpinResultEvent listener is ignored.
        if (rotCallBack) rotCallBack();
        if (WheelController* w = self.Get()) w->tS.reset();
        next();
    });
    // Stored before the start, since the last step resets it; storing it afterwards could leave a
    // finished spin marked as running.
    tS = seq;
    seq.Start();
}

void WheelController::CheckResult() {
    int win = 0;
    if (currSector_ >= 0 && currSector_ < sectorsCount())
        if (Sector* s = sectors_[static_cast<size_t>(currSector_)].Get()) {
            win = s->Coins();
            if (GameObject* reel = Reel.Get()) s->PlayHit(reel->transform().position());
        }
    StartRoutine(RemoveBlockers());
    // The coins are credited here, before SpinResultEvent is raised. GetWin and the event report
    // the same amount, so a listener that adds it to the player would pay twice.
    if (SlotPlayer* player = SlotPlayer::Instance()) player->AddWinCoins(win);
}

Routine WheelController::RemoveBlockers() {
    if (GameObject* button = mod_wheel_button.Get()) Destroy(*button);
    // The blocker outlasts the button by mainRotTime less 1.5 seconds, for example 2.5 seconds at
    // a mainRotTime of 4, and by no set wait when it is 1.5 or shorter.
    co_await WaitSeconds(std::max(0.0f, mainRotTime - 1.5f));
    if (GameObject* blocker = mod_blocker.Get()) Destroy(*blocker);
}

int WheelController::GetWin(bool& isBigWin) const {
    // Cleared first, so the early returns report no big win along with 0 coins.
    isBigWin = false;
    if (currSector_ < 0 || currSector_ >= sectorsCount()) return 0;
    const Sector* s = sectors_[static_cast<size_t>(currSector_)].Get();
    if (!s) return 0;
    isBigWin = s->BigWin();
    return s->Coins();
}

void WheelController::SectorLightShow(std::function<void()> completeCallBack) {
    // With no light, or with a show already running, the callback is called at once and nothing
    // new starts.
    if (!sectorLight || lightTS) {
        if (completeCallBack) completeCallBack();
        return;
    }
    const Ref<WheelController> self(*this);
    const Ref<SpriteRenderer> light = sectorLight;
    auto fade = [light](float from, float to, float wait) -> TweenStep {
        return [light, from, to, wait](std::function<void()> next) {
            SpriteRenderer* r = light.Get();
            if (!r) return;
            // The fades belong to the light's own object, so CancelLight can stop them without
            // touching the tweens that turn the disc.
            SimpleTween::Value(Ref<GameObject>(r->gameObject()), from, to, 0.2f)
                .SetDelay(wait)
                .SetEase(EaseAnim::EaseInOutSine)
                .SetOnUpdate([light](float a) {
                    if (SpriteRenderer* l = light.Get()) l->color = Color::White().WithAlpha(a);
                })
                .AddCompleteCallBack(std::move(next));
        };
    };
    TweenSeq seq;
    // One blink takes 0.8 seconds, two fades of 0.2 with a wait of 0.2 before each; three blinks
    // take 2.4.
    for (int i = 0; i < lightBlinkCount; ++i) {
        seq.Add(fade(0, 1, 0.2f));
        seq.Add(fade(1, 0, 0.2f));
    }
    seq.Add([self, completeCallBack](std::function<void()> next) {
        // Released before the callback, so the callback can start another show.
        if (WheelController* w = self.Get()) w->lightTS.reset();
        if (completeCallBack) completeCallBack();
        next();
    });
    // With lightBlinkCount 0 the closing step is the whole sequence and may run inside Start, so
    // lightTS has to be set before it.
    lightTS = seq;
    seq.Start();
}

void WheelController::CancelLight() {
    if (SpriteRenderer* light = sectorLight.Get()) {
        SimpleTween::Cancel(Ref<GameObject>(light->gameObject()), false);
        // A fade stopped halfway would leave the light partly visible.
        light->color = Color::White().WithAlpha(0);
    }
    if (lightTS) lightTS->Break();
    lightTS.reset();
}

// Ends the light show, the phase sequence and the running turn in one go. The buttons stay blocked
// and currSector_ keeps its value.
void WheelController::CancelSpin() {
    CancelLight();
    if (tS) tS->Break();
    tS.reset();
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), false);
    StopPointer();
}

void WheelController::SetBlocked(bool blockSpin, bool blockBkgButton) {
    // The arrow is shown on the change from blocked to free; repeated calls with the same state
    // just set the buttons again.
    if (blocked_ != blockSpin) {
        blocked_ = blockSpin;
        if (!blocked_)
            if (ArrowBeviour* arrow = arrowBeviour.Get()) arrow->Show(arrowBlinkCount, 0.1f);
    }
    SetTouchActivity(!blockSpin, !blockBkgButton);
}

void WheelController::SetTouchActivity(bool spinButtonActive, bool active) {
    if (SpinButton* b = spinButton.Get()) b->interactable = spinButtonActive;
    if (SpinButton* b = backGroundButton.Get()) b->interactable = active;
    if (SpinButton* b = closeButton.Get()) {
        b->interactable = active;
        // The close button shows its state by tint; the spin button's look is left to
        // ShowSpinReady.
        if (SpriteRenderer* look = b->GetComponent<SpriteRenderer>()) look->color = active ? Color::White() : kDisabledTint;
    }
}

// Changes colours alone: whether the spin button accepts a press is decided by SetTouchActivity.
void WheelController::ShowSpinReady(bool ready) {
    const Color tint = ready ? Color::White() : kDisabledTint;
    if (SpinButton* b = spinButton.Get())
        if (SpriteRenderer* hub = b->GetComponent<SpriteRenderer>()) hub->color = tint;
    if (GameObject* label = mod_wheel_button.Get())
        if (TextRenderer* text = label->GetComponent<TextRenderer>()) text->color = tint;
}

} // namespace VexoFW
