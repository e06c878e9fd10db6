/*
 * Finds the scene's popup manager through Singleton, whatever its concrete class.
 */
#include "core/PopUpHost.h"

#include "platform/Singleton.h"

namespace Vexo {

PopUpHost* PopUpHost::Instance() { return Singleton<PopUpHost>::Get(); }

} // namespace Vexo
