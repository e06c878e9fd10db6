#include "platform/web/BrowserSystemServices.h"

#include <emscripten.h>
#include "platform/Log.h"

namespace Vexo {

DeviceType BrowserSystemServices::deviceType() const {
    const int finger = EM_ASM_INT({
        return (typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches) ? 1 : 0;
    });
    return finger != 0 ? DeviceType::Handheld : DeviceType::Desktop;
}

bool BrowserSystemServices::Open(const std::string& address) {
    // noopener keeps the new page from reaching back into the game; it also makes the browser
    // answer null whether or not the tab opened, so there is nothing further to learn here.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
    Log::Info("OpenURL: " + address + " handed to the browser");
    return true;
}

} // namespace Vexo
