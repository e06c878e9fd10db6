#pragma once
#include <string>
#include "platform/Component.h"

namespace Vexo {

// Opens the support address (a mailto: or web address); does nothing when none is configured.
class SupportButton final : public Component {
public:
    std::string SUPPORT_URL = "mailto:support@vexo-slots.example";

    // False when nothing was opened.
    bool Click();
};

} // namespace Vexo
