#pragma once
// A plain message window for tests of what shows popups: caption, message and the three buttons
// on a screen-filling root, no animator (it opens and closes at once).
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "shell/WarningMessController.h"

namespace Vexo::Testing {

inline Prefab MessageWindowTemplate(const std::string& name = "message") {
    return Prefab{name, [](GameObject& root) {
                      UiRect::Fill().ApplyTo(root.AddComponent<RectTransform>());
                      auto& window = root.AddComponent<WarningMessController>();
                      window.caption = Ref<UiText>(UiFactory::CreateText(root, "Caption", UiRect::Centered({600, 60}, {0, 120}), ""));
                      window.message = Ref<UiText>(UiFactory::CreateText(root, "Message", UiRect::Centered({600, 60}, {0, 40}), ""));
                      window.yesButton = Ref<Button>(UiFactory::CreateButton(root, UiRect::Centered({160, 60}, {-200, -100}), "Yes", {}));
                      window.cancelButton = Ref<Button>(UiFactory::CreateButton(root, UiRect::Centered({160, 60}, {0, -100}), "Cancel", {}));
                      window.noButton = Ref<Button>(UiFactory::CreateButton(root, UiRect::Centered({160, 60}, {200, -100}), "No", {}));
                  }};
}

// Centre of an interface element on the screen.
inline Vector2 ScreenCentre(const Component& element) {
    Vector2 corners[4];
    element.GetComponent<RectTransform>()->GetScreenCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

// A press and release on an interface element, a frame each.
inline void ClickUi(Engine& engine, const Component& element, float dt = 1 / 60.f) {
    const Vector2 at = ScreenCentre(element);
    engine.input().QueuePointer({0, PointerPhase::Down, at});
    engine.Step(dt);
    engine.input().QueuePointer({0, PointerPhase::Up, at});
    engine.Step(dt);
}

} // namespace Vexo::Testing
