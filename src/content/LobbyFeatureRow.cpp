/*
 * Lines up buttons from left to right, taking each one's place from the number of children the row
 * already holds.
 */
#include "content/LobbyFeatureRow.h"

#include "content/PopupArt.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {

void LobbyFeatureRow::Build(GameObject& row) {
    // Features add their buttons here, e.g.
    //   AddButton(row, "ShopButton", "SHOP", top, bottom, [] { ... });
    (void)row;
}

Button& LobbyFeatureRow::AddButton(GameObject& row, const std::string& name, const std::string& label, Color top,
                                   Color bottom, std::function<void()> onClick) {
    // Every child counts, button or not: with two present, x is 2 * (131 + 12) = 286; a fourth
    // button ends at 429 + 131 = 560, exactly kWidth.
    const float x = static_cast<float>(row.children().size()) * (kButtonWidth + kGap);
    Button& button = PopupArt::MakeButton(row, name, label, UiRect::At({0, 0.5f}, {x, 0}, {kButtonWidth, kButtonHeight}),
                                          top, bottom, 24);
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

} // namespace Vexo
