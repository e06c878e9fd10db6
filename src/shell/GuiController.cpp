/*
 * Builds popup windows from templates, shows them and keeps track of them until they close. A
 * window is created, given its callbacks by PopUpInit, noted in opening_ and then shown; its open
 * callback moves it to popupsList_, and its close callback takes it off both lists and destroys
 * it. Messages take the same path, but their close callback also runs the one caller callback that
 * matches the answer. The two lists answer whether a popup is in the way, and the order of
 * popupsList_ decides which window Escape reaches.
 */
#include "shell/GuiController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/GuiFader_v2.h"

namespace Vexo {

// ---- Lifecycle

void GuiController::Awake() {
    // A canvas is added only when none is found; one that already exists keeps its own sorting
    // order.
    if (!GetComponentInParent<Canvas>()) {
        Canvas& canvas = gameObject().AddComponent<Canvas>();
        canvas.sortingOrder = kPopupCanvasOrder;
    }
}

void GuiController::Start() { Log::Info("GuiController: ready on '" + gameObject().name() + "'"); }

void GuiController::OnEnable() {
    // A nonzero keyHandler_ means already subscribed. Without this check a second enable would add
    // another handler and lose the first id, which could then not be removed.
    if (!Engine::HasInstance() || keyHandler_) return;
    Ref<GuiController> self(*this);
    keyHandler_ = Engine::Instance().input().KeyDownEvent.Add([self](Key key) {
        if (GuiController* m = self.Get()) m->KeyDownHandler(key);
    });
}

void GuiController::OnDisable() {
    if (keyHandler_ && Engine::HasInstance()) Engine::Instance().input().KeyDownEvent.Remove(keyHandler_);
    // Cleared even when the engine is already gone, so that a later OnEnable can subscribe again.
    keyHandler_ = 0;
}

void GuiController::KeyDownHandler(Key key) {
    if (key == Key::Escape) CloseTopPopUp();
}

// ---- State

std::vector<PopUpsController*> GuiController::PopupsList() const {
    std::vector<PopUpsController*> out;
    // Dead windows are skipped and the order of opening is kept, so the last entry is the newest
    // live window.
    for (const auto& ref : popupsList_)
        if (PopUpsController* w = ref.Get()) out.push_back(w);
    return out;
}

// A window destroyed by someone else (a scene change, its owner) no longer holds the gate shut.
bool GuiController::HasNoPopUp() const {
    return std::none_of(popupsList_.begin(), popupsList_.end(),
                        [](const Ref<PopUpsController>& w) { return w.IsAlive(); });
}

bool GuiController::HasNoPopUpOrOpening() const {
    // Also counts windows between Show and their open callback. One that is inactive in the
    // hierarchy, say because its parent was switched off, does not count, or it could hold the
    // gate shut without ever opening.
    return HasNoPopUp() && std::none_of(opening_.begin(), opening_.end(), [](const Ref<PopUpsController>& w) {
               const PopUpsController* p = w.Get();
               return p && p->gameObject().activeInHierarchy();
           });
}

void GuiController::SetControlActivity(bool activity) {
    isActive_ = activity;
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(true)) s->SetInteractable(activity);
}

bool GuiController::CloseTopPopUp() {
    std::vector<PopUpsController*> open = PopupsList();
    // False means that there was no open window; true means that there was one, even if it stays
    // open.
    if (open.empty()) return false;
    PopUpsController* top = open.back();
    // A top window that is not yet visible, is closing already or does not allow Escape uses up
    // the press. The windows below it are left alone.
    if (!top->IsVisible() || top->close() || !top->closeOnEscape) return true;
    if (auto* messageWindow = dynamic_cast<WarningMessController*>(top))
        messageWindow->BackPressed();
    else
        top->CloseWindow();
    return true;
}

// ---- Creating windows

PopUpsController* GuiController::CreateWindow(const Prefab& popupTemplate, GameObject* parent) {
    if (!popupTemplate) return nullptr;
    GameObject& root = Instantiate(popupTemplate, parent ? parent : &gameObject());
    // Only the root is searched, so a controller on a child of the template does not count.
    PopUpsController* window = root.GetComponent<PopUpsController>();
    if (!window) {
        Log::Warning("GuiController: template '" + popupTemplate.name +
                     "' has no PopUpsController on its root; add one so it can be shown as a popup");
        // Switched off first, so the rejected copy is hidden whenever Destroy takes effect.
        root.SetActive(false);
        Destroy(root);
        return nullptr;
    }
    if (GuiFader_v2* fader = window->Fader()) {
        const WindowOpions& options = fader->Options();
        RectTransform* panel = fader->guiPanel.Get();
        // AsIs leaves the panel where the template put it. Otherwise its centre is worked out from
        // the root's screen area, the panel's size and the position in the options, all before the
        // window is shown.
        if (panel && options.instantiatePosition != Position::AsIs) {
            const Rect area = RectTransform::Of(root).screenRect();
            const Rect p = panel->screenRect();
            const Vector2 centre = GuiFader_v2::PlaceCentre(options.instantiatePosition, area, {p.width, p.height},
                                                            options.position, p.Center());
            GuiFader_v2::SetScreenCentre(*panel, centre);
        }
    }
    // Controls start switched off, and nothing in this function turns them on again.
    window->SetControlActivity(false);
    return window;
}

PopUpsController* GuiController::CreateWindow(const Prefab& popupTemplate, GameObject* parent, Vector2 position) {
    if (!popupTemplate) return nullptr;
    // The position has to be in the options before the panel is placed, so the copy is made with
    // a builder that stores it once the template has built the window.
    Prefab positioned{popupTemplate.name, [&popupTemplate, position](GameObject& root) {
                          popupTemplate.build(root);
                          // Stored after build because the fader does not exist before it. The
                          // position has no effect here when instantiatePosition is AsIs. The
                          // template is captured by reference, so this builder must not outlive
                          // the call.
                          if (GuiFader_v2* fader = root.GetComponent<GuiFader_v2>()) fader->Options().position = position;
                      }};
    return CreateWindow(positioned, parent);
}

PopUpsController* GuiController::Show(PopUpsController* window, WindowCallback openCallBack,
                                      WindowCallback closeCallBack) {
    // A failed CreateWindow ends here: the caller gets null and neither callback ever runs.
    if (!window) return nullptr;
    Ref<GuiController> self(*this);
    window->PopUpInit(
        [self, openCallBack](PopUpsController* w) {
            // The lists are updated before the caller's callback, which therefore finds the window
            // already counted as open. The caller's callback runs even if this controller is gone.
            if (GuiController* m = self.Get()) m->OpenHandler(w);
            if (openCallBack) openCallBack(w);
        },
        [self, closeCallBack](PopUpsController* w) {
            // By the time closeCallBack runs, the window is off the lists, so the callback can
            // find the gate free and show the next popup. The window it receives has already been
            // handed to Destroy, so the pointer must not be kept.
            if (GuiController* m = self.Get()) m->CloseHandler(w);
            if (closeCallBack) closeCallBack(w);
        });
    // Must come before ShowWindow. If the window opened within that call, OpenHandler would find
    // nothing to remove, and an entry added afterwards would stay in opening_ while the window
    // lives.
    Opening(window);
    window->ShowWindow();
    return window;
}

PopUpsController* GuiController::ShowPopUp(const Prefab& popupTemplate) {
    // The window becomes a child of this object, as it also does when a null parent is passed to
    // the other overloads.
    return ShowPopUp(popupTemplate, &gameObject(), nullptr, nullptr);
}

PopUpsController* GuiController::ShowPopUp(const Prefab& popupTemplate, WindowCallback openCallBack,
                                           WindowCallback closeCallBack) {
    return ShowPopUp(popupTemplate, &gameObject(), std::move(openCallBack), std::move(closeCallBack));
}

PopUpsController* GuiController::ShowPopUp(const Prefab& popupTemplate, GameObject* parent,
                                           WindowCallback openCallBack, WindowCallback closeCallBack) {
    if (!popupTemplate) return nullptr;
    return Show(CreateWindow(popupTemplate, parent), std::move(openCallBack), std::move(closeCallBack));
}

PopUpsController* GuiController::ShowPopUp(const Prefab& popupTemplate, GameObject* parent, Vector2 position,
                                           WindowCallback openCallBack, WindowCallback closeCallBack) {
    if (!popupTemplate) return nullptr;
    return Show(CreateWindow(popupTemplate, parent, position), std::move(openCallBack), std::move(closeCallBack));
}

// ---- Bookkeeping

void GuiController::Opening(PopUpsController* window) {
    // Clears out windows destroyed before they opened or closed, which no callback would remove.
    std::erase_if(opening_, [](const Ref<PopUpsController>& w) { return !w.IsAlive(); });
    opening_.emplace_back(*window);
}

void GuiController::OpenHandler(PopUpsController* window) {
    std::erase_if(opening_, [&](const Ref<PopUpsController>& w) { return w.Refers(window) || !w.IsAlive(); });
    // A window that reports open twice is listed once and keeps its first place in the order.
    const bool listed = std::any_of(popupsList_.begin(), popupsList_.end(),
                                    [&](const Ref<PopUpsController>& w) { return w.Refers(window); });
    if (!listed) popupsList_.emplace_back(*window);
}

// A window that closed before it ever counted as open is destroyed too; left in place it would
// linger as a hidden object for the rest of the scene.
void GuiController::CloseHandler(PopUpsController* window) {
    // Both lists are searched because the window may close before or after its open callback.
    std::erase_if(opening_, [&](const Ref<PopUpsController>& w) { return w.Refers(window) || !w.IsAlive(); });
    std::erase_if(popupsList_, [&](const Ref<PopUpsController>& w) { return w.Refers(window) || !w.IsAlive(); });
    Destroy(window->gameObject());
}

// ---- Messages

WarningMessController* GuiController::CreateMessage(const Prefab& messageTemplate, const std::string& caption,
                                                    const std::string& message, Callback yes, Callback cancel,
                                                    Callback no) {
    // Without a template the text still reaches the log, and the caller gets null.
    if (!messageTemplate) {
        Log::Warning("GuiController: no message template; set defaultMessageTemplate to show \"" + message + "\"");
        return nullptr;
    }
    PopUpsController* window = CreateWindow(messageTemplate, &gameObject());
    if (!window) return nullptr;
    auto* messageWindow = window->GetComponent<WarningMessController>();
    if (!messageWindow) {
        Log::Warning("GuiController: template '" + messageTemplate.name +
                     "' is not a message window; its root needs a WarningMessController");
        window->gameObject().SetActive(false);
        Destroy(window->gameObject());
        return nullptr;
    }
    messageWindow->SetControlActivity(false);
    Ref<GuiController> self(*this);
    // Taken before the callbacks are moved into the lambda below, after which they could test as
    // empty. A callback's presence is what asks for its button.
    const bool hasYes = static_cast<bool>(yes), hasCancel = static_cast<bool>(cancel), hasNo = static_cast<bool>(no);
    messageWindow->PopUpInit(
        [self](PopUpsController* w) {
            if (GuiController* m = self.Get()) m->OpenHandler(w);
        },
        [self, yes = std::move(yes), cancel = std::move(cancel), no = std::move(no)](PopUpsController* w) {
            // Read before CloseHandler destroys the window. The callback comes last, so it can
            // open another message with this one already off the lists.
            const MessageAnswer answer = static_cast<WarningMessController*>(w)->Answer();
            if (GuiController* m = self.Get()) m->CloseHandler(w);
            switch (answer) {
            case MessageAnswer::Yes: if (yes) yes(); break;
            case MessageAnswer::Cancel: if (cancel) cancel(); break;
            case MessageAnswer::No: if (no) no(); break;
            case MessageAnswer::None: break;
            }
        });
    // Text and button flags go in before ShowWindow, so the window does not start to open with the
    // template's own.
    messageWindow->SetMessage(caption, message, hasYes, hasCancel, hasNo);
    Opening(messageWindow);
    messageWindow->ShowWindow();
    return messageWindow;
}

WarningMessController* GuiController::ShowMessage(const std::string& caption, const std::string& message,
                                                  float showTime, Callback completeCallBack) {
    return ShowMessage(defaultMessageTemplate, caption, message, showTime, std::move(completeCallBack));
}

WarningMessController* GuiController::ShowMessage(const Prefab& messageTemplate, const std::string& caption,
                                                  const std::string& message, float showTime,
                                                  Callback completeCallBack) {
    WarningMessController* messageWindow = CreateMessage(messageTemplate, caption, message, nullptr, nullptr, nullptr);
    // If no message could be made, completeCallBack is never called.
    if (!messageWindow) return nullptr;
    // The routine runs on this controller, not on the window, so closing the message early does
    // not stop it. The time counts from this call and so includes the opening.
    StartRoutine(CloseMessageAfter(Ref<WarningMessController>(*messageWindow), showTime, std::move(completeCallBack)));
    return messageWindow;
}

Routine GuiController::CloseMessageAfter(Ref<WarningMessController> messageWindow, float showTime,
                                         Callback completeCallBack) {
    co_await WaitSeconds(showTime);
    // The callback runs before the window is told to close, so a message still open counts as a
    // popup during it. If the player closed it earlier, the callback still runs and a window
    // already gone is skipped.
    if (completeCallBack) completeCallBack();
    if (WarningMessController* w = messageWindow.Get()) w->CloseWindow();
}

WarningMessController* GuiController::ShowMessageWithCloseButton(const std::string& caption,
                                                                 const std::string& message, Callback cancelCallBack) {
    // Only cancel is passed, so the yes and no flags are false. An empty cancelCallBack makes all
    // three false.
    return CreateMessage(defaultMessageTemplate, caption, message, nullptr, std::move(cancelCallBack), nullptr);
}

WarningMessController* GuiController::ShowMessageWithYesCloseButton(const std::string& caption,
                                                                    const std::string& message, Callback yesCallBack,
                                                                    Callback cancelCallBack) {
    return CreateMessage(defaultMessageTemplate, caption, message, std::move(yesCallBack), std::move(cancelCallBack),
                         nullptr);
}

WarningMessController* GuiController::ShowMessageWithYesNoButton(const std::string& caption,
                                                                 const std::string& message, Callback yesCallBack,
                                                                 Callback noCallBack) {
    // No cancel callback is given, so an answer of Cancel closes the message without calling
    // anything.
    return CreateMessage(defaultMessageTemplate, caption, message, std::move(yesCallBack), nullptr,
                         std::move(noCallBack));
}

WarningMessController* GuiController::ShowMessageWithYesNoCloseButton(const std::string& caption,
                                                                      const std::string& message,
                                                                      Callback yesCallBack, Callback cancelCallBack,
                                                                      Callback noCallBack) {
    return CreateMessage(defaultMessageTemplate, caption, message, std::move(yesCallBack), std::move(cancelCallBack),
                         std::move(noCallBack));
}

// Null when the template is empty or has no PopUpsController on its root.
Component* GuiController::OpenPopUp(const Prefab& popupTemplate) { return ShowPopUp(popupTemplate); }

Component* GuiController::OpenMessage(const std::string& caption, const std::string& message, float showTime) {
    return ShowMessage(caption, message, showTime, nullptr);
}

Component* GuiController::OpenOkMessage(const Prefab& messageTemplate, const std::string& caption,
                                        const std::string& message) {
    // The empty lambda does nothing when called but still counts as a callback, so hasYes is true
    // and the other two flags are false. Passing {} for it as well would leave the box without its
    // OK.
    return ShowMessageWithYesNoCloseButton(messageTemplate, caption, message, [] {}, {}, {});
}

WarningMessController* GuiController::ShowMessageWithYesNoCloseButton(const Prefab& messageTemplate,
                                                                      const std::string& caption,
                                                                      const std::string& message,
                                                                      Callback yesCallBack, Callback cancelCallBack,
                                                                      Callback noCallBack) {
    // The same three callbacks as the overload above, with the caller's template in place of
    // defaultMessageTemplate.
    return CreateMessage(messageTemplate, caption, message, std::move(yesCallBack), std::move(cancelCallBack),
                         std::move(noCallBack));
}

} // namespace Vexo
