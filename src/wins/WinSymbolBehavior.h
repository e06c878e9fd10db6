#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace Vexo {

class SlotController;
class SlotSymbol;

// Base of the win animations a symbol shows while its win is presented. It sits on the root of a
// win-effect template; the tile instantiates the template under itself (SlotSymbol::ShowWinTemplate)
// and destroys it again (DestroyWinObject). Its start plays the animation, its destruction
// cancels it.
class WinSymbolBehavior : public Component {
public:
    std::string winTag;            // the tag the template is found under
    int defaultSortingOrder = 10;  // used when there is no symbol to draw above
    int defaultSortingLayerID = 0;

    const std::string& WinTag() const { return winTag; }

    // Shared by every win animation so that successive win objects draw above each other.
    // The engine's counter (0 when it starts).
    static int& AddSortingOrder();
    // Advances the shared counter (above 99 it wraps to 0) and returns the new value.
    static int GetNextAddSortingOrder();

    // Captured once before the first frame.
    SlotSymbol* Symbol() const { return symbol_.Get(); }
    const SpritePtr& SymbolSprite() const { return symbolSprite_; }
    int SymbolSortingOrder() const { return symbolSortingOrder_; }
    int SymbolSortingLayerID() const { return symbolSortingLayerID_; }
    SlotController* Slot() const { return slot_.Get(); }

    // Whether PlayWin has run (it runs at the first frame, not at creation).
    bool played() const { return played_; }

    // Starts the animation; the base does nothing.
    virtual void PlayWin() {}
    // Stops the animation and undoes what it changed on the symbol; the base does nothing.
    // Safe to call when PlayWin never ran.
    virtual void Cancel() {}

protected:
    // Before the first frame: finds the tile and the machine among the parents, takes the tile's
    // picture and drawing order, then plays.
    void Start() override;
    // The win object is going (the tile removed it, or the tile itself is going).
    void OnDestroy() override;

private:
    Ref<SlotSymbol> symbol_;
    SpritePtr symbolSprite_;
    int symbolSortingOrder_ = 10;
    int symbolSortingLayerID_ = 0;
    Ref<SlotController> slot_;
    bool played_ = false;
};

} // namespace Vexo
