/*
 * Records each address passed to Open, logs it and reports success without opening it.
 */
#include "platform/RecordingSystemServices.h"

#include "platform/Log.h"

namespace Vexo {

bool RecordingSystemServices::Open(const std::string& address) {
    opened_.push_back(address);
    Log::Info("OpenURL (recorded, not opened): " + address);
    return true;
}

} // namespace Vexo
