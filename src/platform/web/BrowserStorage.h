#pragma once

namespace Vexo {

// In a browser the game's files live in memory; the saved ones sit in a folder the page mirrors
// to IndexedDB, which survives reloads and closed tabs. Browser builds only.
class BrowserStorage final {
public:
    // Starts copying the saved folder to IndexedDB now. The copy runs in the background; one
    // asked for while another runs follows it, so the last change always reaches IndexedDB.
    static void Save();
};

} // namespace Vexo
