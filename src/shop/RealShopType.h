/*
 * Sorts products by kind, so that a shop window lists only those matching its own.
 */
#pragma once

namespace Vexo {

enum class RealShopType { None = 0, Coins = 1, DealCoins = 2 };

} // namespace Vexo
