/*
 * Counts and optionally logs advert requests, all of which end in NotConnected. The callbacks are
 * dropped, so a caller must not wait for one before it continues.
 */
#include "social/AdsControl.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

namespace Vexo {

AdsControl* AdsControl::Instance() { return Singleton<AdsControl>::Get(); }

void AdsControl::Awake() {
    if (!Singleton<AdsControl>::Claim(*this)) {
        Destroy(gameObject());
    }
}

void AdsControl::OnDestroy() { Singleton<AdsControl>::Release(*this); }

void AdsControl::NotConnected(const char* request) {
    // Counted before the debug test, so the number is right with logging off.
    ++requests_;
    if (debug) Log::Info(std::string("AdsControl: ") + request + ": no advertising service is connected.");
}

void AdsControl::ShowInterstitial(Callback, Callback) { NotConnected("interstitial"); }

void AdsControl::ShowRewardedAd(Callback, Callback, RewardCallback) { NotConnected("rewarded advert"); }

void AdsControl::ShowBanner() { NotConnected("show banner"); }

void AdsControl::HideBanner() { NotConnected("hide banner"); }

} // namespace Vexo
