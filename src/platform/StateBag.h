#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Vexo {

// One default-made value of each type, made at the first ask and kept until the bag goes: what an
// engine or a scene holds for the game for as long as it lives (counters, pools, made art), so no
// such state outlives its owner. Values go in reverse order of making.
class StateBag final {
public:
    StateBag() = default;
    ~StateBag() { Clear(); }
    StateBag(const StateBag&) = delete;
    StateBag& operator=(const StateBag&) = delete;

    template <class T> T& Get() {
        const std::type_index key(typeid(T));
        for (const auto& [type, slot] : slots_)
            if (type == key) return static_cast<Holder<T>&>(*slot).value;
        // Made before it is filed: its constructor may ask the bag for other values.
        auto holder = std::make_unique<Holder<T>>();
        T& value = holder->value;
        slots_.emplace_back(key, std::move(holder));
        return value;
    }

    void Clear() {
        while (!slots_.empty()) {
            std::unique_ptr<Slot> last = std::move(slots_.back().second);
            slots_.pop_back();
        }
    }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T> struct Holder final : Slot {
        T value{};
    };
    std::vector<std::pair<std::type_index, std::unique_ptr<Slot>>> slots_;
};

} // namespace Vexo
