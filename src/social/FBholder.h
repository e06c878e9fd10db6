#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace Vexo {

// The social-login holder. No social-login service is connected on this platform: every request
// answers "not logged in" at once, so the rest of the game runs unchanged without one.
class FBholder final : public Component {
public:
    using Callback = std::function<void()>;

    // ---- Configuration (scene data)
    bool debug = true;
    std::vector<std::string> permissions;
    int loginTryCount = 10;
    int getPlayerInfoTryCount = 10;
    std::string lastLoginedKey = "_fblastlogined_";

    // ---- Player data (empty here)
    std::string playerID, playerFirstName, playerLastName;
    SpritePtr playerPhoto;

    // ---- Events (class-wide, like the holder; the engine keeps them)
    static Event<bool, const std::string&>& LoginEvent();                      // logined, message
    static Event<bool, SpritePtr>& LoadPhotoEvent();                            // logined, photo
    static Event<bool, const std::string&, const std::string&>& LoadTextEvent(); // logined, first, last
    static Event<>& LogoutEvent();

    static FBholder* Instance();

    bool IsLogined() const { return false; }
    // Whether the last run was logged in (stored as 1 or 0; a missing value is stored as 0 first).
    bool LastSessionLogined() const;

    void Initialize();
    void FBlogin();
    void FBlogOut();
    void FBlogOut(Callback logOutCallBack);
    void LoadAllFBData();
    void GetPlayerTextInfo(Callback completeCallBack);
    void TryGetPlayerTextInfo(Callback completeCallBack);
    void GetPlayerPhoto(Callback completeCallBack);
    void TryGetPlayerPhoto(Callback completeCallBack);
    void GetAppLink();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void NotConnected() const;

    bool duplicate_ = false;
};

} // namespace Vexo
