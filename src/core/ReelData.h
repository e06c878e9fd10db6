#pragma once
#include <utility>
#include <vector>

namespace Vexo {

// One reel's strip as the stop-position generator sees it.
class ReelData final {
public:
    ReelData() = default;
    explicit ReelData(std::vector<int> symbOrder) : symbOrder(std::move(symbOrder)) {}

    std::vector<int> symbOrder; // symbol ids, in strip order

    int Length() const { return static_cast<int>(symbOrder.size()); }
};

} // namespace Vexo
