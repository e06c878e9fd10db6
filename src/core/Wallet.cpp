/*
 * Looks up the live wallet through the singleton registered for the base type.
 */
#include "core/Wallet.h"

#include "platform/Singleton.h"

namespace Vexo {

Wallet* Wallet::Instance() { return Singleton<Wallet>::Get(); }

} // namespace Vexo
