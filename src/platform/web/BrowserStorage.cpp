#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace Vexo {

void BrowserStorage::Save() {
    // The page's start-up script mounts the folder and owns the copying (web/pre.js).
    EM_ASM({
        if (Module['vexoSaveFiles']) Module['vexoSaveFiles']();
    });
}

} // namespace Vexo
