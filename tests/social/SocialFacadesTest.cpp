/*
 * Checks the login, advert, rating and support components on an engine whose system services
 * record the addresses they are asked to open. Each test builds its own Facades, which puts all
 * the components on one object and steps the engine once, so settings and recorded addresses start
 * fresh. The tests then call the components directly and look at three things: callbacks, stored
 * settings and opened addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RecordingSystemServices.h"
#include "platform/SettingsStore.h"
#include "player/SlotPlayer.h"
#include "social/AdsControl.h"
#include "social/FBholder.h"
#include "shell/FaceBookGUIController.h"
#include "social/RateUsButton.h"
#include "social/SupportButton.h"

using namespace Vexo;

namespace {

struct Facades {
    // The engine is a member, so it already exists when this body creates the object and its
    // components.
    Facades() {
        GameObject& o = GameObject::Create("Social");
        player = &o.AddComponent<SlotPlayer>();
        player->saveData = true;
        holder = &o.AddComponent<FBholder>();
        ads = &o.AddComponent<AdsControl>();
        login = &o.AddComponent<FaceBookGUIController>();
        rate = &o.AddComponent<RateUsButton>();
        support = &o.AddComponent<SupportButton>();
        engine.Step(1 / 60.f);
    }
    // The cast is unchecked: it holds only while the engine's services really are
    // RecordingSystemServices.
    RecordingSystemServices& system() { return static_cast<RecordingSystemServices&>(engine.system()); }

    Engine engine;
    SlotPlayer* player = nullptr;
    FBholder* holder = nullptr;
    AdsControl* ads = nullptr;
    FaceBookGUIController* login = nullptr;
    RateUsButton* rate = nullptr;
    SupportButton* support = nullptr;
};

} // namespace

TEST(SocialFacades, LoginAlwaysFailsAndNeverGrantsTheBonus) {
    Facades f;
    std::vector<std::pair<bool, std::string>> answers;
    const int id = FBholder::LoginEvent().Add([&](bool ok, const std::string& m) { answers.emplace_back(ok, m); });
    const int coins = f.player->Coins();
    f.login->FaceBook_Click();
    // The event is static and outlives this test, while the handler refers to the local answers,
    // so it has to be removed. No frame is stepped in between, so the answer must come during the
    // click itself.
    FBholder::LoginEvent().Remove(id);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_EQ(answers[0].second, "no facebook ");
    EXPECT_FALSE(f.holder->IsLogined());
    EXPECT_EQ(f.player->Coins(), coins);
    EXPECT_EQ(f.engine.settings().GetInt("vx_slot_fbcoins", 0), 0);

    // The last run's login flag: a missing value is stored as 0 first; anything above 0 is true.
    EXPECT_FALSE(f.engine.settings().HasKey("_fblastlogined_"));
    EXPECT_FALSE(f.holder->LastSessionLogined());
    // The fallback of -1 tells a stored 0 from a missing key, which would read as -1. It shows
    // that the call above wrote the value.
    EXPECT_EQ(f.engine.settings().GetInt("_fblastlogined_", -1), 0);
    // 2 and not 1, to show that the rule is "above 0" and not "equal to 1".
    f.engine.settings().SetInt("_fblastlogined_", 2);
    EXPECT_TRUE(f.holder->LastSessionLogined());
}

TEST(SocialFacades, AdvertsReturnAtOnceWithoutCallingBack) {
    Facades f;
    int called = 0;
    f.ads->ShowInterstitial([&] { ++called; }, [&] { ++called; });
    f.ads->ShowRewardedAd([&] { ++called; }, [&] { ++called; }, [&](bool, const std::string&, double) { ++called; });
    f.ads->ShowBanner();
    f.ads->HideBanner();
    // One more frame, so that a callback put off until the next step would be counted too.
    f.engine.Step(1 / 60.f);
    EXPECT_EQ(called, 0) << "no reward can come from an advert";
    // Each of the four calls counts as a request, hiding the banner included.
    EXPECT_EQ(f.ads->requests(), 4);
}

TEST(SocialFacades, RateAndSupportOpenTheirAddressesAndAnEmptySupportAddressNothing) {
    Facades f;
    EXPECT_TRUE(f.rate->Click());
    EXPECT_TRUE(f.support->Click());
    f.support->SUPPORT_URL.clear();
    EXPECT_FALSE(f.support->Click());
    f.support->SUPPORT_URL = "file:///etc/passwd";
    EXPECT_FALSE(f.support->Click()) << "only web and mail addresses open";
    const std::vector<std::string> expected = {
        "https://play.google.com/store/apps/details?id=" + f.engine.system().applicationIdentifier(),
        "mailto:support@vexo-slots.example"};
    // Compares the whole list in order, so the two refused clicks must not have reached the system
    // services at all.
    EXPECT_EQ(f.system().openedAddresses(), expected);
}
