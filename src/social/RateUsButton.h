#pragma once
#include <string>
#include "platform/Component.h"

namespace Vexo {

// Opens the game's page in the store so the player can rate it.
class RateUsButton final : public Component {
public:
    std::string ANDROID_RATE_URL;
    std::string IOS_RATE_URL;

    // The store details page for the application identifier.
    static std::string StorePageAddress(const std::string& applicationIdentifier);
    // False when the address was refused or could not be opened.
    bool Click();
};

} // namespace Vexo
