#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Vexo {

// Runs a scene's layout again whenever the screen turns, for as long as its object lives.
class ScreenRelayout final : public Component {
public:
    std::function<void()> lay;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::HandlerId handler_ = 0;
};

} // namespace Vexo
