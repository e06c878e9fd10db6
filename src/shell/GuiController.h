#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/PopUpHost.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"
#include "shell/PopUpsController.h"
#include "shell/WarningMessController.h"

namespace Vexo {

// The popup manager: creates windows from templates under its own object, opens them, keeps the
// list of open ones and destroys each when it has closed. HasNoPopUp is the gate the spin cycle,
// the line events and the level display wait on: a window counts as open from the end of its
// open animation to the end of its close animation.
//
// Windows are drawn on the manager's canvas (one is added to its object when none is above it),
// later windows on top. The back key (Escape) closes the top open window.
class GuiController : public PopUpHost {
public:
    using Callback = std::function<void()>;
    using WindowCallback = std::function<void(PopUpsController*)>;

    // Sorting order of the canvas the manager adds when it has none: above the game's interface.
    static constexpr int kPopupCanvasOrder = 100;

    // ---- Configuration (scene data)
    // The message window used when no template is given: its root carries a WarningMessController.
    Prefab defaultMessageTemplate;

    // ---- State
    // The windows whose open animation has finished and whose close animation has not, in the
    // order they opened.
    std::vector<PopUpsController*> PopupsList() const;
    bool HasNoPopUp() const override;
    // Stricter than HasNoPopUp: also false while a window is still playing its open animation.
    // For the player's own shortcuts (the Space key), which must not act under a window that is
    // already on screen but not yet counted as open.
    bool HasNoPopUpOrOpening() const override;
    bool IsActive() const { return isActive_; }

    // ---- Windows (each returns the window, or null when the template or its window is missing)
    PopUpsController* ShowPopUp(const Prefab& popupTemplate);
    PopUpsController* ShowPopUp(const Prefab& popupTemplate, WindowCallback openCallBack, WindowCallback closeCallBack);
    PopUpsController* ShowPopUp(const Prefab& popupTemplate, GameObject* parent, WindowCallback openCallBack,
                                WindowCallback closeCallBack);
    // Places the panel's centre at `position` (logical screen pixels, y down).
    PopUpsController* ShowPopUp(const Prefab& popupTemplate, GameObject* parent, Vector2 position,
                                WindowCallback openCallBack, WindowCallback closeCallBack);

    // ---- Messages. A button is shown exactly when its callback is given; the callback runs after
    // the window has finished closing.
    // No buttons; after showTime seconds completeCallBack runs and the message closes.
    WarningMessController* ShowMessage(const std::string& caption, const std::string& message, float showTime,
                                       Callback completeCallBack);
    WarningMessController* ShowMessage(const Prefab& messageTemplate, const std::string& caption,
                                       const std::string& message, float showTime, Callback completeCallBack);
    WarningMessController* ShowMessageWithCloseButton(const std::string& caption, const std::string& message,
                                                      Callback cancelCallBack);
    WarningMessController* ShowMessageWithYesCloseButton(const std::string& caption, const std::string& message,
                                                         Callback yesCallBack, Callback cancelCallBack);
    WarningMessController* ShowMessageWithYesNoButton(const std::string& caption, const std::string& message,
                                                      Callback yesCallBack, Callback noCallBack);
    WarningMessController* ShowMessageWithYesNoCloseButton(const std::string& caption, const std::string& message,
                                                           Callback yesCallBack, Callback cancelCallBack,
                                                           Callback noCallBack);
    WarningMessController* ShowMessageWithYesNoCloseButton(const Prefab& messageTemplate, const std::string& caption,
                                                           const std::string& message, Callback yesCallBack,
                                                           Callback cancelCallBack, Callback noCallBack);

    // ---- PopUpHost: the windows above, as the machine asks for them
    Component* OpenPopUp(const Prefab& popupTemplate) override;
    Component* OpenMessage(const std::string& caption, const std::string& message, float showTime) override;
    Component* OpenOkMessage(const Prefab& messageTemplate, const std::string& caption,
                             const std::string& message) override;

    // Interactable state of every button, toggle and input field below the manager.
    void SetControlActivity(bool activity);

    // Closes the top open window as the back key does; false when no window is open.
    bool CloseTopPopUp();

    // ---- Building blocks
    // A copy of the template under `parent` with its panel placed as its animator says and its
    // controls off; null (and nothing left behind) when the copy carries no window.
    PopUpsController* CreateWindow(const Prefab& popupTemplate, GameObject* parent);
    PopUpsController* CreateWindow(const Prefab& popupTemplate, GameObject* parent, Vector2 position);

protected:
    // Gives the manager a canvas to draw its windows on when none is above it.
    void Awake() override;
    // Before the first frame: the (empty) list of open windows is ready.
    void Start() override;
    // Listens for the back key while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    PopUpsController* Show(PopUpsController* window, WindowCallback openCallBack, WindowCallback closeCallBack);
    WarningMessController* CreateMessage(const Prefab& messageTemplate, const std::string& caption,
                                         const std::string& message, Callback yes, Callback cancel, Callback no);
    void Opening(PopUpsController* window);
    void OpenHandler(PopUpsController* window);
    void CloseHandler(PopUpsController* window);
    void KeyDownHandler(Key key);
    Routine CloseMessageAfter(Ref<WarningMessController> messageWindow, float showTime, Callback completeCallBack);

    std::vector<Ref<PopUpsController>> popupsList_;
    std::vector<Ref<PopUpsController>> opening_; // shown, open animation not finished yet
    bool isActive_ = true;
    int keyHandler_ = 0;
};

} // namespace Vexo
