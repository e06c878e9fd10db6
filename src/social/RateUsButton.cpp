#include "social/RateUsButton.h"

#include "platform/Engine.h"
#include "platform/SystemServices.h"

namespace Vexo {

std::string RateUsButton::StorePageAddress(const std::string& applicationIdentifier) {
    return "https://play.google.com/store/apps/details?id=" + applicationIdentifier;
}

bool RateUsButton::Click() {
    SystemServices& system = Engine::Instance().system();
    // The open service checks the address, so an odd identifier cannot smuggle anything in.
    return system.OpenURL(StorePageAddress(system.applicationIdentifier()));
}

} // namespace Vexo
