#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include "platform/Object.h"

namespace Vexo {

// Weak reference to a scene object or component: reads as null once the object is destroyed.
// "If it still exists" is written `if (auto* p = ref.Get())`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : anchor_(object.anchor()), pointer_(&object) {}
    Ref(T* object) {
        if (object) {
            anchor_ = object->anchor();
            pointer_ = object;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : anchor_(other.anchor()), pointer_(other.UncheckedPointer()) {}

    T* Get() const { return anchor_ && anchor_->object ? pointer_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // Identity: two references to the same object compare equal even after it died.
    bool operator==(const Ref& other) const { return anchor_ == other.anchor_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool Refers(const Object* object) const { return object && anchor_ == object->anchor(); }

    const std::shared_ptr<LifeAnchor>& anchor() const { return anchor_; }
    T* UncheckedPointer() const { return pointer_; }

private:
    std::shared_ptr<LifeAnchor> anchor_;
    T* pointer_ = nullptr;
};

} // namespace Vexo
