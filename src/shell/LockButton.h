#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class Button;
class GameObject;

// On a lobby machine button: the machine opens from the player level `level` on. The state is
// taken once when the lobby starts.
class LockButton final : public Component {
public:
    // ---- Configuration (scene data)
    int level = 0;
    Ref<Button> button;        // the button on the same object when empty
    Ref<GameObject> lockBadge; // shown while locked (optional)

    bool IsLocked() const { return locked_; }

protected:
    void Start() override;

private:
    bool locked_ = false;
};

} // namespace Vexo
