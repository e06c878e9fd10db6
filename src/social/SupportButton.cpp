/*
 * Opens the configured address and returns the open service's answer.
 */
#include "social/SupportButton.h"

#include "platform/Engine.h"
#include "platform/SystemServices.h"

namespace Vexo {

bool SupportButton::Click() {
    if (SUPPORT_URL.empty()) return false;
    return Engine::Instance().system().OpenURL(SUPPORT_URL);
}

} // namespace Vexo
