#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

namespace Vexo {

// On a message window that only tells something (an OK box): while auto play runs, the window
// answers itself once it has been on screen long enough to read, so auto play goes on as the
// player who started it expects. In manual play it waits for the tap as before.
class AutoPlayAnswer final : public Component {
public:
    // ---- Configuration (scene data)
    float readTime = 2.5f; // seconds the open window stays before it answers itself

protected:
    void Start() override;

private:
    Routine AnswerOnceRead();
};

} // namespace Vexo
