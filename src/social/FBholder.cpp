/*
 * Answers social-login requests without a service: a login raises a failure, and data requests
 * complete with nothing loaded. The events belong to the engine's state and not to the holder, so
 * listeners can subscribe before a holder exists and stay subscribed after it is gone.
 */
#include "social/FBholder.h"

#include "anim/TweenSeq.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"

namespace Vexo {

namespace {
struct FBEvents {
    Event<bool, const std::string&> login;
    Event<bool, SpritePtr> loadPhoto;
    Event<bool, const std::string&, const std::string&> loadText;
    Event<> logout;
};
FBEvents& Events() { return Engine::Instance().State<FBEvents>(); }
} // namespace

Event<bool, const std::string&>& FBholder::LoginEvent() { return Events().login; }
Event<bool, SpritePtr>& FBholder::LoadPhotoEvent() { return Events().loadPhoto; }
Event<bool, const std::string&, const std::string&>& FBholder::LoadTextEvent() { return Events().loadText; }
Event<>& FBholder::LogoutEvent() { return Events().logout; }

FBholder* FBholder::Instance() { return Singleton<FBholder>::Get(); }

void FBholder::Awake() {
    if (!Singleton<FBholder>::Claim(*this)) {
        duplicate_ = true;
        Destroy(gameObject());
    }
    Initialize();
}

void FBholder::Start() {
    if (!duplicate_) NotConnected();
}

void FBholder::OnDestroy() { Singleton<FBholder>::Release(*this); }

void FBholder::NotConnected() const {
    if (debug) Log::Info("FBholder: no social-login service is connected on this platform.");
}

// Although const, this writes to the settings: a missing key is stored as 0, so it exists after
// the first call.
bool FBholder::LastSessionLogined() const {
    SettingsStore& store = Engine::Instance().settings();
    if (!store.HasKey(lastLoginedKey)) store.SetInt(lastLoginedKey, 0);
    return store.GetInt(lastLoginedKey, 0) > 0;
}

void FBholder::Initialize() {
    if (debug) Log::Info("FB Initialize");
}

void FBholder::FBlogin() {
    if (debug) Log::Info("Try facebook login");
    NotConnected();
    LoginEvent().Raise(false, "no facebook ");
}

void FBholder::FBlogOut() { FBlogOut(nullptr); }

// Listeners of the logout event are told before the caller's own callback runs; an empty callback
// is allowed.
void FBholder::FBlogOut(Callback logOutCallBack) {
    if (debug) Log::Info(std::string("IsLogined: ") + (IsLogined() ? "true" : "false"));
    LogoutEvent().Raise();
    if (logOutCallBack) logOutCallBack();
}

void FBholder::LoadAllFBData() {
    // The steps reach the holder through this reference. If it is gone, a step returns without
    // calling next, and the steps after it do not run.
    Ref<FBholder> self(*this);
    TweenSeq seq;
    seq.Add([self](std::function<void()> next) {
        if (FBholder* h = self.Get()) h->GetPlayerTextInfo(next);
    });
    seq.Add([self](std::function<void()> next) {
        if (FBholder* h = self.Get()) h->GetPlayerPhoto(next);
    });
    seq.Add([](std::function<void()> next) { next(); });
    seq.Start();
}

// Completion is reported although nothing was loaded, because LoadAllFBData passes its next step
// here and would stall without the call. The text event is not raised.
void FBholder::GetPlayerTextInfo(Callback completeCallBack) {
    NotConnected();
    if (completeCallBack) completeCallBack();
}

void FBholder::TryGetPlayerTextInfo(Callback completeCallBack) { GetPlayerTextInfo(std::move(completeCallBack)); }

void FBholder::GetPlayerPhoto(Callback completeCallBack) {
    NotConnected();
    if (completeCallBack) completeCallBack();
}

void FBholder::TryGetPlayerPhoto(Callback completeCallBack) { GetPlayerPhoto(std::move(completeCallBack)); }

void FBholder::GetAppLink() { NotConnected(); }

} // namespace Vexo
