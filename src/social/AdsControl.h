#pragma once
#include <functional>
#include <string>
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

// The advertising facade. No advertising service is connected on this platform: every request
// logs that and returns, and none of the callbacks is ever called (so no reward comes from it).
class AdsControl final : public Component {
public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(bool, const std::string&, double)>;

    bool debug = true;

    static AdsControl* Instance();

    void ShowInterstitial(Callback interstitialOpenedCallBack, Callback interstitialClosedCallBack);
    void ShowRewardedAd(Callback rewardedOpenedCallBack, Callback rewardedClosedCallBack, RewardCallback rewardCallBack);
    void ShowBanner();
    void HideBanner();

    // Requests seen, for tools and tests.
    int requests() const { return requests_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void NotConnected(const char* request);

    int requests_ = 0;
};

} // namespace Vexo
