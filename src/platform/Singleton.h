#pragma once
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace Vexo {

// The one live T of the game, for the managers a scene (or the whole run) holds exactly one of.
// A component claims the place when it wakes; a later copy is refused and removes its own object.
// The engine keeps the place, and it reads as empty once its holder is destroyed, so nothing of one
// scene or engine is found from the next. Classes keep their `Instance()` as a call to Get.
template <class T> class Singleton final {
public:
    // The holder, or null (also without an engine).
    static T* Get() { return Engine::HasInstance() ? Place().Get() : nullptr; }

    // Takes the place for `component` unless another live T holds it; true when `component` is
    // (now) the holder.
    static bool Claim(T& component) {
        Ref<T>& place = Place();
        if (T* holder = place.Get(); holder && holder != &component) return false;
        place = Ref<T>(component);
        return true;
    }

    // Takes the place for `component` even from a live holder.
    static void Set(T& component) { Place() = Ref<T>(component); }

    // Gives the place up if `component` holds it; for OnDestroy, so the place is empty at once.
    static void Release(const T& component) {
        if (!Engine::HasInstance()) return;
        Ref<T>& place = Place();
        if (place.Get() == &component) place = Ref<T>();
    }

private:
    struct Holder {
        Ref<T> ref;
    };
    static Ref<T>& Place() { return Engine::Instance().State<Holder>().ref; }
};

} // namespace Vexo
