/*
 * Describes a theme's settings as one table of named fields, each tying a text key to a member of
 * the struct and a short description. The two style fields also carry the list of names they can
 * take.
 */
#include "content/ThemeSettings.h"

namespace Vexo {

const FieldTable<ThemeSettings>& ThemeSettings::Table() {
    using S = ThemeSettings;
    // Local statics are built in order on the first call, so both name lists exist before the
    // table rows that take them.
    static const Choices frames{"ReelFrameStyle", {"Plain", "Chrome", "Bulbs", "Neon"}};
    static const Choices backdrops{"BackdropStyle", {"Gradient", "Rays", "Confetti", "Stars", "Diamonds"}};
    // The first row spells out its type because it chains a call to Shown, which a bare braced
    // list can't do.
    static const FieldTable<S> table{
        Field<S>{"title", &S::title, "shown in the machine's top bar"}.Shown("the name"),
        {"backgroundTop", &S::backgroundTop, "the backdrop's colour at the top of the screen"},
        {"backgroundBottom", &S::backgroundBottom, "… and at the bottom"},
        {"reelBackground", &S::reelBackground, "behind the reels"},
        {"reelFrame", &S::reelFrame, "the frame around the reels"},
        {"panelColor", &S::panelColor, "the control panel and the top bar"},
        {"panelTextColor", &S::panelTextColor, "the panel's numbers and captions"},
        {"accentColor", &S::accentColor, "the title, the spin button, the level bar and the panel's edge"},
        {"textColor", &S::textColor, "the panel's messages and the level number"},
        {"winTextColor", &S::winTextColor, "the balance, the win and the hold multiplier"},
        {"buttonColor", &S::buttonColor, "the panel's - and + buttons"},
        {"holdColor", &S::holdColor, "the hold buttons"},
        {"frame", &S::frame, frames,
         "the reels' frame: a plain plate, a chrome bezel with bolts, a band of chasing bulbs, or a neon tube"},
        {"backdrop", &S::backdrop, backdrops,
         "over the backdrop's gradient: nothing, a sunburst, confetti, a starry sky, or a harlequin of diamonds"},
        {"patternColor", &S::patternColor, "the backdrop's pattern; its alpha is how strongly it shows"},
        {"lightColor", &S::lightColor, "the frame's bulbs and the neon frame's inner tube"},
    };
    // The caller gets a reference to the one shared table, valid for the rest of the run.
    return table;
}

} // namespace Vexo
