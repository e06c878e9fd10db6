#include "content/MachineTopBar.h"

#include "content/GameArt.h"
#include "content/LevelBar.h"
#include "content/LobbyArt.h"
#include "content/PayTableWindow.h"
#include "content/PopupArt.h"
#include <vector>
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
// right (offsets from the anchor). Held sideways it is one row; upright it is as wide as the
// screen and has two: the balance and the level bar, then the title and the buttons.
constexpr Vector2 kBarSize{1268, 70};
constexpr float kBarDrop = -6, kBarAlpha = 0.94f, kBarCorner = 20, kBarSideMargin = 6;
constexpr float kRowUp = 35, kRowDown = -32; // upright, each row's centre from the bar's

constexpr Vector2 kCoinSize{50, 50};
constexpr int kCoinArtSize = 100;
// The balance and the title each keep to their own box: the largest balance shrinks (then reads
// short) inside its box rather than running under the title.
constexpr Vector2 kBalanceSize{262, 56}, kUprightBalanceSize{330, 60};
constexpr int kBalanceFont = 34, kBalanceMinFont = 22;

constexpr Vector2 kTitleSize{290, 60}, kUprightTitleSize{250, 56};
constexpr int kTitleFont = 36, kTitleMinFont = 18;

constexpr Vector2 kTroughSize{236, 34};
constexpr float kTroughCorner = 14, kFillInset = 2, kFillCorner = 12;
constexpr uint32_t kTroughColour = 0x0B0716;
constexpr Vector2 kLevelSize{220, 34};
constexpr int kLevelFont = 22;

constexpr Vector2 kPayTableSize{134, 52}, kLobbySize{110, 52}, kMenuSize{110, 52};
constexpr uint32_t kPayTableColour = 0x00897B, kLobbyColour = 0x3949AB, kMenuColour = 0x5E35B1;

constexpr Vector2 kTop{0.5f, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};

constexpr const char* kBarName = "TopBar";

// Each part's place, by name, sideways and upright.
struct Place {
    const char* name;
    UiRect sideways, upright;
};

std::vector<Place> Places() {
    return {
        {"CoinIcon", UiRect::At(kLeft, {14, 0}, kCoinSize), UiRect::At(kLeft, {14, kRowUp}, kCoinSize)},
        {"Balance", UiRect::At(kLeft, {72, 0}, kBalanceSize), UiRect::At(kLeft, {72, kRowUp}, kUprightBalanceSize)},
        {"Title", UiRect::At(kCentre, {-150, 0}, kTitleSize), UiRect::At(kLeft, {16, kRowDown}, kUprightTitleSize)},
        {"LevelBar", UiRect::At(kRight, {-392, 0}, kTroughSize), UiRect::At(kRight, {-18, kRowUp}, kTroughSize)},
        {"Level", UiRect::At(kRight, {-400, 0}, kLevelSize), UiRect::At(kRight, {-26, kRowUp}, kLevelSize)},
        {"PAYTABLE", UiRect::At(kRight, {-250, 0}, kPayTableSize), UiRect::At(kRight, {-254, kRowDown}, kPayTableSize)},
        {"LOBBY", UiRect::At(kRight, {-132, 0}, kLobbySize), UiRect::At(kRight, {-134, kRowDown}, kLobbySize)},
        {"MENU", UiRect::At(kRight, {-14, 0}, kMenuSize), UiRect::At(kRight, {-14, kRowDown}, kMenuSize)},
    };
}

const Place* Find(const std::string& name) {
    static const std::vector<Place> places = Places();
    for (const Place& p : places)
        if (name == p.name) return &p;
    return nullptr;
}

UiRect PlaceOf(const std::string& name, bool upright) {
    const Place* p = Find(name);
    return upright ? p->upright : p->sideways;
}

void BuildBalance(GameObject& bar, const ThemeSettings& theme) {
    UiFactory::CreateImage(bar, "CoinIcon", PlaceOf("CoinIcon", false), Color::White(),
                           GameArt::Coin(kCoinArtSize, kCoinArtSize));
    UiText& balance = UiFactory::CreateText(bar, "Balance", PlaceOf("Balance", false), "", kBalanceFont,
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
    UiText& title = UiFactory::CreateText(bar, "Title", PlaceOf("Title", false),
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
    look.trough = PlaceOf("LevelBar", false);
    look.label = PlaceOf("Level", false);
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
    UiFactory::CreateButton(bar, PlaceOf("PAYTABLE", false), "PAYTABLE",
                            [open, rtp = def.rtp] { open(PayTableWindow::Template(rtp)); }, Color::FromHex(kPayTableColour));
    UiFactory::CreateButton(bar, PlaceOf("LOBBY", false), "LOBBY", [menuRef] {
        if (SlotMenuController* m = menuRef.Get()) m->Lobby_Click();
    }, Color::FromHex(kLobbyColour));
    UiFactory::CreateButton(bar, PlaceOf("MENU", false), "MENU", [open, menuRef] {
        LobbyArt::MenuActions actions;
        actions.lobby = [menuRef] {
            if (SlotMenuController* m = menuRef.Get()) m->Lobby_Click();
        };
        open(LobbyArt::MenuWindow(actions));
    }, Color::FromHex(kMenuColour));
}

} // namespace

void MachineTopBar::Build(const MachineDef& machine, const MachineLayout& layout, const MachineParts& parts) {
    const ThemeSettings& theme = machine.theme;
    Canvas& canvas = UiFactory::CreateCanvas("Canvas");
    canvas.worldCamera = Ref<Camera>(parts.camera);
    GameObject& bar = UiFactory::CreatePanel(canvas.gameObject(), kBarName, UiRect::At(kTop, {0, kBarDrop}, kBarSize),
                                             theme.panelColor.WithAlpha(kBarAlpha), kBarCorner)
                          .gameObject();
    BuildBalance(bar, theme);
    BuildTitle(bar, machine);
    BuildLevel(bar, theme);
    BuildMenuButtons(bar, machine, parts.slot);
    Lay(layout);
}

void MachineTopBar::Lay(const MachineLayout& layout) {
    GameObject* bar = GameObject::Find(kBarName);
    if (!bar) return;
    const bool upright = layout.Upright();
    const Vector2 size = upright ? Vector2{Screen::width() - 2 * kBarSideMargin, MachineLayout::kUprightBarHeight} : kBarSize;
    UiRect::At(kTop, {0, upright ? -MachineLayout::kUprightBarDrop : kBarDrop}, size).ApplyTo(RectTransform::Of(*bar));
    for (Transform* child : bar->transform().children()) {
        GameObject& part = child->gameObject();
        if (const Place* p = Find(part.name())) (upright ? p->upright : p->sideways).ApplyTo(RectTransform::Of(part));
    }
    // Upright the title starts at the bar's left, under the balance.
    if (GameObject* title = bar->FindChild("Title"))
        if (UiText* text = title->GetComponent<UiText>()) text->alignment = upright ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
}

} // namespace Vexo
