#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

// Opens the fortune wheel in the lobby once its countdown has run out, as soon as no window is
// open (the day's reward first). Each free spin is offered once per run of the game: a player who
// closes the wheel finds it again behind the lobby's wheel button, not on every lobby visit. Lives
// across scene changes (one per run) and acts only while the lobby is the active scene.
class LobbyWheelPrompt final : public Component {
public:
    float showDelay = 2.5f; // in the lobby before the wheel opens, so the day's reward comes first

    static LobbyWheelPrompt* Instance();
    // Makes the run's prompt unless there is one.
    static void Ensure();

    bool Offered() const { return offered_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine Watch();

    bool offered_ = false;
};

} // namespace Vexo
