#pragma once
#include "platform/Component.h"

namespace Vexo {

enum class BannerState : int { Show = 0, Hide = 1 };

// The banner advert wanted on this scene; read by no code while no advertising service is connected.
class BannerControl final : public Component {
public:
    BannerState banner = BannerState::Hide;
};

} // namespace Vexo
