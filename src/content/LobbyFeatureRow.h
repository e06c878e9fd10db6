#pragma once
#include <functional>
#include <string>
#include "platform/Color.h"

namespace Vexo {

class Button;
class GameObject;

// The row of feature buttons in the lobby's top bar (daily reward, fortune wheel, shop, deal...).
// Build fills it; each feature adds its button there with AddButton, which places buttons left
// to right. The row has room for four.
class LobbyFeatureRow final {
public:
    static constexpr float kWidth = 560, kButtonWidth = 131, kButtonHeight = 54, kGap = 12;

    static void Build(GameObject& row);
    // A button `name` (the object name scripts tap) after the row's last one.
    static Button& AddButton(GameObject& row, const std::string& name, const std::string& label, Color top, Color bottom,
                             std::function<void()> onClick);
};

} // namespace Vexo
