#pragma once
#include <string>
#include <vector>

#include "core/WinEventTarget.h"
#include "platform/Event.h"

namespace Vexo {

// The machine's line events (the targets the rows' events run on) as the spin cycle keeps
// account of them: the popups the rows' events
// asked for and how many have opened, so the cycle gives them time; what the events opened and
// moved, so the cycle records it with the spin; and, after a restart, which event lists already
// ran. The game's are SlotEvents.
class LineEvents : public WinEventTarget {
public:
    // Reset by the spin cycle at every spin.
    int total_popups = 0;
    int popups_count = 0;
    bool win_event_state = false; // a line or scatter event opened something that needs extra time

    // Raised inside the store transaction of a row's event list, after its operations, with the
    // chest games they opened (by operation): what they moved and the record of it are one write.
    Event<const std::vector<std::string>&> InvokedEvent;

    // Level progress an event adds; the spin controller adds it to the player's, and the sound
    // rings the coins.
    Event<float> LevelProgressEvent;

    // The scene's line events, or null.
    static LineEvents* Instance();

    // A spin finished after a restart: its first `count` event lists already ran, so they run
    // no more, and the chest games they opened and that were not paid open again.
    virtual void Resume(int count, const std::vector<std::string>& chests) = 0;
};

} // namespace Vexo
