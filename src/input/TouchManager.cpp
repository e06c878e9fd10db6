/*
 * Classifies a device as mobile or not, and answers false when no engine is running to ask.
 */
#include "input/TouchManager.h"

#include "platform/Engine.h"

namespace Vexo {

bool TouchManager::IsMobileDevice(DeviceType device) {
    if (device == DeviceType::Desktop) return false;
    return device == DeviceType::Handheld;
}

bool TouchManager::IsMobileDevice() {
    return Engine::HasInstance() ? IsMobileDevice(Engine::Instance().system()) : false;
}

} // namespace Vexo
