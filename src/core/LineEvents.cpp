/*
 * Finds the scene's line events through Singleton, whatever their concrete class.
 */
#include "core/LineEvents.h"

#include "platform/Singleton.h"

namespace Vexo {

LineEvents* LineEvents::Instance() { return Singleton<LineEvents>::Get(); }

} // namespace Vexo
