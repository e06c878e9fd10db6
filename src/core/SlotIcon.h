#pragma once
#include <string>
#include <vector>

#include "platform/Prefab.h"
#include "platform/Sprite.h"

namespace Vexo {

// A win-effect template: the tag the win presentation looks it up by, and the prefab that builds
// the effect object (its root carries the WinSymbolBehavior that plays it).
struct WinBehaviorTemplate {
    std::string winTag;
    Prefab prefab;

    const std::string& WinTag() const { return winTag; }
};

// The definition of one symbol; its id is its index in the machine's symbol list.
class SlotIcon {
public:
    std::string name = "eee";
    SpritePtr iconSprite;          // the normal picture
    bool useWildSubstitute = true; // the wild may stand in for this symbol in pay lines
    SpritePtr iconBlur;            // shown while the tile moves fast; optional
    std::vector<WinBehaviorTemplate> privateWinBehaviors; // this symbol's own win effects; optional

    const std::string& Name() const { return name; }

    // The first own win effect whose tag contains `tag`; null when there is none.
    const WinBehaviorTemplate* GetWinTemplate(const std::string& tag) const;

    // Before the record is written out: the name follows the picture ("null" without one).
    void OnBeforeSerialize();
};

} // namespace Vexo
