#include "social/AdsControl.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Vexo {

Ref<AdsControl> AdsControl::instance_;

AdsControl* AdsControl::Instance() { return instance_.Get(); }

void AdsControl::Awake() {
    if (AdsControl* other = instance_.Get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<AdsControl>(*this);
}

void AdsControl::OnDestroy() {
    if (instance_.Get() == this) instance_ = Ref<AdsControl>();
}

void AdsControl::NotConnected(const char* request) {
    ++requests_;
    if (debug) Log::Info(std::string("AdsControl: ") + request + ": no advertising service is connected.");
}

void AdsControl::ShowInterstitial(Callback, Callback) { NotConnected("interstitial"); }

void AdsControl::ShowRewardedAd(Callback, Callback, RewardCallback) { NotConnected("rewarded advert"); }

void AdsControl::ShowBanner() { NotConnected("show banner"); }

void AdsControl::HideBanner() { NotConnected("hide banner"); }

} // namespace Vexo
