#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace Vexo {

// Tells the player once, in the first popup manager that comes up, that this run's progress
// will not be saved (the settings store cannot be written). Lives across scene loads until then.
class UnsavedProgressNotice final : public Component {
public:
    std::string message = "Progress will not be saved: the save file cannot be written.";
    float showTime = 3.0f;

    bool Shown() const { return shown_; }

protected:
    // Before the first frame: waits for a popup manager with no popup open, then shows the message.
    void Start() override;

private:
    Routine ShowWhenPossible();

    bool shown_ = false;
};

} // namespace Vexo
