#include "content/MachineTopBar.h"

#include "content/GameArt.h"
#include "content/LevelBar.h"
#include "content/LobbyArt.h"
#include "content/PayTableWindow.h"
#include "content/PopupArt.h"
#include "core/SlotController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/BalanceGUIController.h"
#include "shell/ShowGuiPopUp.h"
#include "shell/SlotGuiController.h"
#include "shell/SlotMenuController.h"

namespace Vexo {

namespace {

// In canvas pixels: the bar hangs from the top edge, its parts anchored to its left, centre and
// right (offsets from the anchor).
constexpr Vector2 kBarSize{1268, 70};
constexpr float kBarDrop = -6, kBarAlpha = 0.94f, kBarCorner = 20;

constexpr Vector2 kCoinAt{14, 0}, kCoinSize{50, 50};
constexpr int kCoinArtSize = 100;
// The balance and the title each keep to their own box: the largest balance shrinks (then reads
// short) inside its box rather than running under the title.
constexpr Vector2 kBalanceAt{72, 0}, kBalanceSize{262, 56};
constexpr int kBalanceFont = 34, kBalanceMinFont = 22;

constexpr Vector2 kTitleAt{-150, 0}, kTitleSize{290, 60};
constexpr int kTitleFont = 36, kTitleMinFont = 18;

constexpr Vector2 kTroughAt{-392, 0}, kTroughSize{236, 34};
constexpr float kTroughCorner = 14, kFillInset = 2, kFillCorner = 12;
constexpr uint32_t kTroughColour = 0x0B0716;
constexpr Vector2 kLevelAt{-400, 0}, kLevelSize{220, 34};
constexpr int kLevelFont = 22;

constexpr Vector2 kPayTableAt{-250, 0}, kPayTableSize{134, 52};
constexpr Vector2 kLobbyAt{-132, 0}, kLobbySize{110, 52};
constexpr Vector2 kMenuAt{-14, 0}, kMenuSize{110, 52};
constexpr uint32_t kPayTableColour = 0x00897B, kLobbyColour = 0x3949AB, kMenuColour = 0x5E35B1;

constexpr Vector2 kTop{0.5f, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};

void BuildBalance(GameObject& bar, const ThemeSettings& theme) {
    UiFactory::CreateImage(bar, "CoinIcon", UiRect::At(kLeft, kCoinAt, kCoinSize), Color::White(),
                           GameArt::Coin(kCoinArtSize, kCoinArtSize));
    UiText& balance = UiFactory::CreateText(bar, "Balance", UiRect::At(kLeft, kBalanceAt, kBalanceSize), "", kBalanceFont,
                                            theme.winTextColor, TextAnchor::MiddleLeft);
    balance.bold = true;
    balance.wrap = false;
    balance.bestFit = true;
    balance.minFontSize = kBalanceMinFont;
    BalanceGUIController& display = bar.AddComponent<BalanceGUIController>();
    display.balanceAmountText = TextLabel(balance);
}

void BuildTitle(GameObject& bar, const MachineDef& def) {
    const ThemeSettings& theme = def.theme;
    UiText& title = UiFactory::CreateText(bar, "Title", UiRect::At(kCentre, kTitleAt, kTitleSize),
                                          theme.title.empty() ? def.name : theme.title, kTitleFont, theme.accentColor,
                                          TextAnchor::MiddleCenter);
    title.bold = true;
    title.shadow = true;
    title.wrap = false;
    title.bestFit = true; // long machine names shrink to one line
    title.minFontSize = kTitleMinFont;
}

// The level bar slides in from the left inside its trough.
void BuildLevel(GameObject& bar, const ThemeSettings& theme) {
    LevelBar::Look look;
    look.trough = UiRect::At(kRight, kTroughAt, kTroughSize);
    look.label = UiRect::At(kRight, kLevelAt, kLevelSize);
    look.troughColour = Color::FromHex(kTroughColour);
    look.fillColour = theme.accentColor;
    look.textColour = theme.textColor;
    look.troughCorner = kTroughCorner;
    look.fillInset = kFillInset;
    look.fillCorner = kFillCorner;
    look.font = kLevelFont;
    LevelBar::Build(bar, look);
}

// Switched with the panel by the spin controller: a spin is never left unpaid for the lobby.
void BuildMenuButtons(GameObject& bar, const MachineDef& def, SlotController& slot) {
    SlotMenuController& menu = bar.AddComponent<SlotMenuController>();
    menu.slot = Ref<SlotController>(slot);
    slot.menuController = Ref<SlotMenuController>(menu);
    Ref<SlotMenuController> menuRef(menu);
    // A window opens only over no other, so a second tap never stacks a copy.
    Ref<ShowGuiPopUp> opener(bar.AddComponent<ShowGuiPopUp>());
    auto open = [opener](const Prefab& window) {
        const SlotGuiController* gui = SlotGuiController::Instance();
        if (ShowGuiPopUp* o = opener.Get(); o && gui && gui->HasNoPopUp()) o->ShowPopUp(window);
    };
    UiFactory::CreateButton(bar, UiRect::At(kRight, kPayTableAt, kPayTableSize), "PAYTABLE",
                            [open, rtp = def.rtp] { open(PayTableWindow::Template(rtp)); }, Color::FromHex(kPayTableColour));
    UiFactory::CreateButton(bar, UiRect::At(kRight, kLobbyAt, kLobbySize), "LOBBY", [menuRef] {
        if (SlotMenuController* m = menuRef.Get()) m->Lobby_Click();
    }, Color::FromHex(kLobbyColour));
    UiFactory::CreateButton(bar, UiRect::At(kRight, kMenuAt, kMenuSize), "MENU", [open, menuRef] {
        LobbyArt::MenuActions actions;
        actions.lobby = [menuRef] {
            if (SlotMenuController* m = menuRef.Get()) m->Lobby_Click();
        };
        open(LobbyArt::MenuWindow(actions));
    }, Color::FromHex(kMenuColour));
}

} // namespace

void MachineTopBar::Build(const MachineDef& machine, const MachineParts& parts) {
    const ThemeSettings& theme = machine.theme;
    Canvas& canvas = UiFactory::CreateCanvas("Canvas");
    canvas.worldCamera = Ref<Camera>(parts.camera);
    GameObject& bar = UiFactory::CreatePanel(canvas.gameObject(), "TopBar", UiRect::At(kTop, {0, kBarDrop}, kBarSize),
                                             theme.panelColor.WithAlpha(kBarAlpha), kBarCorner)
                          .gameObject();
    BuildBalance(bar, theme);
    BuildTitle(bar, machine);
    BuildLevel(bar, theme);
    BuildMenuButtons(bar, machine, parts.slot);
}

} // namespace Vexo
