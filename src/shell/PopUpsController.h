#pragma once
#include <functional>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"

namespace Vexo {

class GuiFader_v2;
class UiImage;
class UiText;

// Base of every popup window, on the window's root object next to its animator (GuiFader_v2).
// A window opens once and closes once: created with its controls off → opening (RefreshWindow,
// sound, in-animation) → open (controls on, IsVisible, OpenEvent) → closing (controls off, sound,
// out-animation) → closed (IsVisible false, CloseEvent). The popup manager destroys it then.
class PopUpsController : public Component {
public:
    // ---- Configuration (scene data)
    std::string description;
    AudioClipPtr openClip;  // played instead of the common open sound when set
    AudioClipPtr closeClip; // played instead of the common close sound when set
    bool playOpen = true;
    bool playClose = true;
    // The back key (Escape) may close the window while it is the top popup. Windows whose flow
    // must not be cut short (loading, a running mini-game) turn it off.
    bool closeOnEscape = true;

    // Raised with the window when its in-animation has finished / its out-animation has finished.
    Event<PopUpsController*> OpenEvent;
    Event<PopUpsController*> CloseEvent;

    // ---- State
    // True from the end of the open animation to the end of the close animation.
    bool IsVisible() const { return isVisible_; }
    bool open() const { return open_; }   // started opening (never cleared)
    bool close() const { return close_; } // started closing (never cleared)

    void ShowWindow() { ShowWindow(playOpen); }
    void ShowWindow(bool playSound);
    void CloseWindow() { CloseWindow(playClose); }
    void CloseWindow(bool playSound);
    // Interactable state of every button, toggle and input field below the window.
    void SetControlActivity(bool activity);
    // Adds the callbacks that are given to OpenEvent and CloseEvent.
    void PopUpInit(std::function<void(PopUpsController*)> openDel, std::function<void(PopUpsController*)> closeDel);
    // Fills the window's content; runs when the window starts opening. Nothing in the base.
    virtual void RefreshWindow() {}
    void SetTextString(UiText* text, const std::string& value);
    void SetImageSprite(UiImage* image, SpritePtr sprite);
    void PlayOpenSound() {}
    void PlayCloseSound() {}

    GuiFader_v2* Fader() const;

private:
    void OpenComplete();
    void CloseComplete();

    bool isVisible_ = false;
    bool open_ = false;
    bool close_ = false;
};

} // namespace Vexo
