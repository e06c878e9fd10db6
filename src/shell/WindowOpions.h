#pragma once
#include "anim/EaseAnim.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Vexo {

// How a window animator brings its panel in and takes it out.
enum class WinAnimType : int {
    AlphaFade = 0,
    Move = 1,
    Scale = 2,
};

// A place for a window's panel, relative to the window's root rectangle (the screen area):
// the *Out places sit just outside an edge (to slide in from), the *In ones against the inside.
enum class Position : int {
    LeftMiddleOut = 0,
    RightMiddleOut = 1,
    MiddleBottomOut = 2,
    MiddleTopOut = 3,
    LeftMiddleIn = 4,
    RightMiddleIn = 5,
    MiddleBottomIn = 6,
    MiddleTopIn = 7,
    CustomPosition = 8,
    AsIs = 9,
    Center = 10,
};

// What stays fixed while a panel scales: its centre (both axes or one), or one of its edges.
enum class ScaleType : int {
    CenterXY = 0,
    CenterX = 1, // only the height grows, about the horizontal centre line
    CenterY = 2, // only the width grows, about the vertical centre line
    Top = 3,
    Bottom = 4,
    Left = 5,
    Right = 6,
};

struct FadeAnim {
    float time = 0.2f;
};

struct MoveAnim {
    Position toPosition = Position::AsIs;
    float time = 0.2f;
    // Screen point (logical pixels, y down) for CustomPosition.
    Vector3 customPosition{};
    // CustomPosition means the mask's position instead.
    bool useMask = false;
};

struct ScaleAnim {
    ScaleType scaleType = ScaleType::CenterXY;
    float time = 0.2f;
};

// A window animator's settings. Positions are logical screen pixels (y down).
struct WindowOpions {
    WinAnimType inAnim = WinAnimType::AlphaFade;
    WinAnimType outAnim = WinAnimType::AlphaFade;
    MoveAnim inMoveAnim;
    MoveAnim outMoveAnim;
    ScaleAnim inScaleAnim;
    ScaleAnim outScaleAnim;
    FadeAnim inFadeAnim;
    FadeAnim outFadeAnim;
    Position instantiatePosition = Position::AsIs;
    // Where CustomPosition puts the panel's centre when the window is created.
    Vector2 position{};
    EaseAnim inEase = EaseAnim::EaseLinear;
    EaseAnim outEase = EaseAnim::EaseLinear;

    // Alpha fade in and out.
    WindowOpions() = default;
    WindowOpions(MoveAnim in, MoveAnim out)
        : inAnim(WinAnimType::Move), outAnim(WinAnimType::Move), inMoveAnim(in), outMoveAnim(out) {}
    WindowOpions(ScaleAnim in, ScaleAnim out)
        : inAnim(WinAnimType::Scale), outAnim(WinAnimType::Scale), inScaleAnim(in), outScaleAnim(out) {}
    WindowOpions(FadeAnim in, FadeAnim out) : inFadeAnim(in), outFadeAnim(out) {}
};

} // namespace Vexo
