#pragma once
#include <string>
#include <vector>

#include "content/MachineDef.h"
#include "core/SlotIcon.h"
#include "platform/Image.h"

namespace Vexo {

class Fonts;

// How big the symbol pictures are made.
struct SymbolArtOptions {
    float tileSizeY = 3.13f; // world height of a reel tile; the picture fills it
    int pixelSize = 200;     // side of the square source picture: crisp at ~70 screen pixels per unit
    float blurShare = 0.09f; // vertical motion-blur radius as a share of the side
};

// The pictures of the machine's symbols, drawn once at start: a rounded gradient card in the
// symbol's colours with a subtle border, the drawn picture (art) or else the colour emoji or bold
// text glyph centred on it, and a vertically blurred copy for the reels' fast motion.
class SymbolArt final {
public:
    // The tile picture, size × size pixels. A clear background draws the glyph alone.
    static Image RenderTile(const SymbolDef& symbol, Fonts& fonts, int size);
    // The motion copy: a vertical smear reaching about `radius` pixels (of the tile) up and down,
    // made at half size.
    static Image RenderBlur(const Image& tile, int radius);
    // Plain ASCII is set as bold text in the symbol's colour; anything else is an emoji.
    static bool IsTextGlyph(const std::string& glyph);

    // The symbol's SlotIcon: name, normal and (when the symbol asks for one) blurred sprite, wild
    // flag. Win-effect templates are the scene's to add.
    static SlotIcon CreateIcon(const SymbolDef& symbol, Fonts& fonts, const SymbolArtOptions& options = {});
    static std::vector<SlotIcon> CreateIcons(const std::vector<SymbolDef>& symbols, Fonts& fonts,
                                             const SymbolArtOptions& options = {});
};

} // namespace Vexo
