#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class LineBehavior;
class SpriteRenderer;
class TextRenderer;

// What marks one line while its own win is shown: a frame in the line's colour around each of
// its winning symbols (and no other), its number on a badge at both edges of the reels window,
// and what it pays on a plate over its middle. Sits on an object of its own under the line.
class LineWinMarks final : public Component {
public:
    int frameOrder = 295; // just under the line, which crosses the frames
    int badgeOrder = 345; // over the line and its glow

    // Marks the line's current win; `coins` is what the line pays. Nothing without a win.
    void Show(const LineBehavior& line, int64_t coins);
    void Hide();

    // ---- What shows (the tests read it)
    int FramesShown() const;
    bool BadgesShown() const;
    std::string PayText() const;
    std::string BadgeText() const;

private:
    void Clear();

    std::vector<Ref<GameObject>> marks_; // frames, badges and the plate, while shown
    Ref<TextRenderer> pay_;
    Ref<TextRenderer> badge_;
    int frames_ = 0;
};

} // namespace Vexo
