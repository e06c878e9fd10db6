#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {

// A window's parts placed one way sideways and another upright: each part's rect for both, put
// in place as it is added and again whenever the screen turns, for as long as the object lives.
class ScreenPlaces final : public Component {
public:
    // Places `part` for the screen as it is now, and again at each turn.
    void Add(RectTransform& part, const UiRect& sideways, const UiRect& upright);
    // Run after the parts are placed, with the screen's shape: for what a rect does not say (a
    // list laid out again, a font size).
    std::function<void(bool upright)> then;

    // Places every part (and runs `then`) for the screen as it is now.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Part {
        Ref<RectTransform> rect;
        UiRect sideways, upright;
    };
    std::vector<Part> parts_;
    Event<>::HandlerId handler_ = 0;
};

} // namespace Vexo
