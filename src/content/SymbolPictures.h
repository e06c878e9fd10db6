#pragma once
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Rect.h"

namespace Vexo {

class Fonts;

// The classic slot symbols drawn by code: a red seven with a gold outline, a BAR plate, cherries,
// a bell, lemon, orange, grapes, a melon slice, a four-leaf clover, a diamond, a crown and a star.
// Each is drawn in shaded layers (outline, body, highlights) to fill a square box, so it stays
// crisp at any tile size and looks the same on every machine that uses it.
class SymbolPictures final {
public:
    SymbolPictures() = delete;

    // The picture names a machine file's symbol may choose ("art").
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);

    // Draws the named picture over `image` inside the square that fits `box`, centred. BAR sets
    // its letters with `fonts`. False (and nothing drawn) for a name that is not a picture.
    static bool Draw(const std::string& name, Image& image, Rect box, Fonts& fonts);
};

} // namespace Vexo
