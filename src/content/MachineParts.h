#pragma once

namespace Vexo {

class Camera;
class GameObject;
class LinesController;
class SlotController;
class SlotControls;
class WinController;
class WinShow;

// The machine's working parts, made before the parts of the screen so each of those can wire
// itself to them.
struct MachineParts {
    Camera& camera;
    GameObject& machine; // the spin controller's object: the reels and pay lines hang under it
    SlotController& slot;
    WinController& win;
    WinShow& show;
    LinesController& lines;
    GameObject& controlsObject; // the panel hangs under it, so the controls find its buttons
    SlotControls& controls;
};

} // namespace Vexo
