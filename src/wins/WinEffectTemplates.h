#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Prefab.h"
#include "platform/Sprite.h"

namespace Vexo {

// Ready-made templates for the win show, with their art drawn by code: the four win animations
// (found by tag, SlotSymbol::ShowWinTemplate) and the stars that sparkle on winning symbols
// (the spin controller's particlesStars). Templates that need the symbol's size or picture read
// it from the tile they are instantiated under.
class WinEffectTemplates final {
public:
    // The symbol pulses `count` times.
    static Prefab Scale(const std::string& winTag, int count = 3);
    // A golden glow frame over the symbol blinks `count` times.
    static Prefab Blink(const std::string& winTag, int count = 3, Color glow = Color::FromHex(0xFFD54A));
    // The symbol is replaced by a frame animation of itself with a light sweeping across.
    static Prefab SeqAnim(const std::string& winTag, float framesPerSecond = 16);
    // A copy of the symbol jumps to the machine's top target and drops to the bottom one.
    static Prefab Jump(const std::string& winTag);

    // Small glowing stars bursting from a winning symbol and sparkling on it while the win effects
    // are shown. tileSize is the symbol's height in world units.
    static Prefab ParticlesStars(float tileSize = 3.13f, int sortingOrder = 400);

    // ---- The art
    // A white four-pointed star with a soft halo (tinted by the particles' colours).
    static SpritePtr StarSprite();
    // A glowing rounded frame as big as the given picture.
    static SpritePtr GlowFrame(const Sprite& symbol, Color glow);
    // The picture with a band of light sweeping over it, `count` frames.
    static std::vector<SpritePtr> ShineFrames(const Sprite& symbol, int count = 12);
};

} // namespace Vexo
