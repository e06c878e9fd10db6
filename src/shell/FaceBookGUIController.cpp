/*
 * Ties a login button, its caption and the player's picture to the events of FBholder. A click
 * only asks for a login; the outcome comes back through the login event, whose handler redraws and
 * then either grants coins or shows a message. The three ids taken in Start are what OnDestroy
 * needs to unsubscribe.
 */
#include "shell/FaceBookGUIController.h"

#include "platform/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/SlotPlayer.h"
#include "shell/SlotGuiController.h"
#include "social/FBholder.h"

namespace Vexo {

void FaceBookGUIController::Start() {
    Ref<FaceBookGUIController> self(*this);
    // The handlers reach the component through a Ref, so an event that comes after it is gone does
    // nothing.
    loginId_ = FBholder::LoginEvent().Add([self](bool logined, const std::string& message) {
        if (auto* c = self.Get()) c->FacebooLoginHandler(logined, message);
    });
    logoutId_ = FBholder::LogoutEvent().Add([self] {
        if (auto* c = self.Get()) c->FacebooLogoutHandler();
    });
    photoId_ = FBholder::LoadPhotoEvent().Add([self](bool logined, SpritePtr photo) {
        if (auto* c = self.Get()) c->LoadPhotoEventHandler(logined, std::move(photo));
    });
    Refresh();
}

void FaceBookGUIController::OnDestroy() {
    FBholder::LoginEvent().Remove(loginId_);
    FBholder::LogoutEvent().Remove(logoutId_);
    FBholder::LoadPhotoEvent().Remove(photoId_);
}

void FaceBookGUIController::Refresh() {
    if (UiText* t = loginText.Get()) t->SetText(connectString);
    if (GameObject* avatar = avatarGroup.Get()) avatar->SetActive(false);
    if (UiImage* photo = fbPhoto.Get()) {
        FBholder* holder = FBholder::Instance();
        // The default picture stands in both when there is no holder and when the holder has no
        // photo yet.
        photo->sprite = holder && holder->playerPhoto ? holder->playerPhoto : defaultPlayerImage;
    }
}

void FaceBookGUIController::FaceBook_Click() {
    if (FBholder* holder = FBholder::Instance()) holder->FBlogin();
}

void FaceBookGUIController::FacebooLoginHandler(bool logined, const std::string&) {
    Refresh();
    if (logined) {
        // This runs on each successful login; no record of an earlier grant is kept in this class.
        if (SlotPlayer* player = SlotPlayer::Instance()) player->AddFbCoins();
        return;
    }
    // The failure notice needs both a SlotGuiController and a text, and goes out with no
    // completion callback.
    if (SlotGuiController* gui = SlotGuiController::Instance(); gui && !notAvailableMessage.empty())
        gui->ShowMessage(connectString, notAvailableMessage, messageTime, nullptr);
}

void FaceBookGUIController::FacebooLogoutHandler() { Refresh(); }

void FaceBookGUIController::LoadPhotoEventHandler(bool, SpritePtr photo) {
    if (GameObject* avatar = avatarGroup.Get()) avatar->SetActive(false);
    if (UiImage* image = fbPhoto.Get()) image->sprite = std::move(photo);
}

} // namespace Vexo
