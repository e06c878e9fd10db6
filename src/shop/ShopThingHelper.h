#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "shop/ShopThingData.h"

namespace Vexo {

class Button;
class GameObject;
class RectTransform;
class UiText;

// A product's buy item: its labels and the buy button that starts the purchase.
class ShopThingHelper final : public Component {
public:
    Ref<Button> thingBuyButton;
    Ref<UiText> coinsText, priceText, badgeText;
    Ref<RectTransform> badgePlate; // behind the badge: shown with it, as wide as its text

    // A copy of the product's item template under parent (scale 1), its buy button pointed at the
    // product's click event; null without a template.
    static ShopThingHelper* Create(GameObject& parent, const ShopThingDataReal& data);
};

} // namespace Vexo
