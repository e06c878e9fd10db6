#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include "platform/Engine.h"

namespace Vexo {

// Something made once per engine and shared until the engine goes (generated pictures, window
// templates), found by its type and a name that is unique for that type. Without an engine it is
// made afresh at every call.
template <class T, class Make> T MadeOnce(const std::string& name, Make&& make) {
    if (!Engine::HasInstance()) return make();
    auto& made = Engine::Instance().State<std::map<std::string, T, std::less<>>>();
    if (auto it = made.find(name); it != made.end()) return it->second;
    T value = make(); // may make others first
    return made.insert_or_assign(name, std::move(value)).first->second;
}

} // namespace Vexo
