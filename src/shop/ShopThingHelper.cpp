/*
 * Builds one buy item from a product's template and fills in whichever labels the template has.
 * Label values are copied once, so later changes to the product do not show until the item is
 * built again, while the button stays tied to the product's shared click event.
 */
#include "shop/ShopThingHelper.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"

namespace Vexo {

ShopThingHelper* ShopThingHelper::Create(GameObject& parent, const ShopThingDataReal& data) {
    if (!data.itemTemplate) return nullptr;
    GameObject& item = Instantiate(data.itemTemplate, &parent);
    item.transform().SetLocalScale({1, 1, 1});
    ShopThingHelper* helper = item.GetComponent<ShopThingHelper>();
    if (!helper) return nullptr;
    if (UiText* t = helper->coinsText.Get()) t->text = NumberFormat::CoinsOrZero(data.coins);
    if (UiText* t = helper->priceText.Get()) t->text = data.price;
    if (UiText* t = helper->badgeText.Get()) {
        t->text = data.badge;
        t->gameObject().SetActive(!data.badge.empty());
        if (RectTransform* plate = helper->badgePlate.Get()) {
            plate->gameObject().SetActive(!data.badge.empty());
            constexpr float kPadding = 24;
            // The plate follows the text's preferred width, so the text must be set first: a badge
            // 80 wide gets a plate of 104.
            plate->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, t->preferredSize().x + kPadding);
        }
    }
    if (Button* button = helper->thingBuyButton.Get()) {
        button->onClick.Clear();
        // The handler shares ownership of the event, so it works after the product data is gone.
        // Handlers are looked up at the press, so those wired later by the purchase controller run
        // too.
        const std::shared_ptr<Event<>> click = data.clickEvent;
        button->onClick.Add([click] { click->Raise(); });
    }
    return helper;
}

} // namespace Vexo
