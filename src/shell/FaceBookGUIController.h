#pragma once
#include <string>
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace Vexo {

class GameObject;
class UiImage;
class UiText;

// The social-login button: its caption and the avatar follow the holder's login state; a
// successful login grants the one-time bonus.
class FaceBookGUIController final : public Component {
public:
    Ref<UiText> loginText;
    std::string connectString = "CONNECT";
    std::string disConnectString = "LOG OUT";
    Ref<UiImage> fbPhoto;
    Ref<GameObject> avatarGroup;
    SpritePtr defaultPlayerImage;
    // Shown for a moment when a login fails, so the tap is answered (empty: nothing shown).
    std::string notAvailableMessage = "Social login is not available on this platform.";
    float messageTime = 2.0f;

    void FaceBook_Click();
    void Refresh();
    void FacebooLoginHandler(bool logined, const std::string& message);
    void FacebooLogoutHandler();
    void LoadPhotoEventHandler(bool isLogined, SpritePtr photo);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int loginId_ = 0, logoutId_ = 0, photoId_ = 0;
};

} // namespace Vexo
