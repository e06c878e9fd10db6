#pragma once
#include <memory>

#include "content/MachineDef.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Vexo {

class GameObject;

// Lays a machine's screen out again when the screen turns (a phone held the other way, a window
// pulled into another shape): the camera, the backdrop, the reels window, the jackpot boards, the
// panel, the hold row and the top bar move to their places for the new shape. Nothing is rebuilt,
// so a spin under way, the bet, the balance and held reels carry on as they were.
class MachineRelayout final : public Component {
public:
    std::shared_ptr<const MachineDef> machine;
    Ref<Camera> camera;
    Ref<GameObject> backdrop;
    Ref<GameObject> machineObject;
    Ref<GameObject> controlsObject;

    // Places every part for the screen as it is now.
    void Relay();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::HandlerId handler_ = 0;
};

} // namespace Vexo
