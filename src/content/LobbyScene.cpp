#include "content/LobbyScene.h"
#include "content/ScreenPlaces.h"
#include "platform/Screen.h"

#include <algorithm>
#include "content/GameArt.h"
#include "content/LevelBar.h"
#include "content/LobbyArt.h"
#include "content/LobbyWheelPrompt.h"
#include "content/PopupArt.h"
#include "content/RewardsSetup.h"
#include "content/SceneSounds.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/BalanceGUIController.h"
#include "shell/LevelGUIController.h"
#include "player/SlotPlayer.h"
#include "player/SoundMaster.h"
#include "shell/LobbyController.h"
#include "shell/LobbyMenuController.h"
#include "shell/LobbyPager.h"
#include "shell/LockButton.h"
#include "shell/SceneLoader.h"
#include "shell/SlotGuiController.h"
#include "social/AdsControl.h"
#include "social/BannerControl.h"
#include "social/FBholder.h"
#include "social/FbEvents.h"

namespace Vexo {

namespace {

constexpr Color kGold = Color::FromHex(0xFFD54A);
constexpr Color kBar = Color::FromHex(0x1E0F3A);
constexpr Color kAccent = Color::FromHex(0xE0407B);

// Asks first; a yes resets the player and opens the lobby again so every lock is taken anew.
void AskResetPlayer(Ref<LobbyMenuController> menu) {
    SlotGuiController* gui = SlotGuiController::Instance();
    if (!gui) return;
    gui->ShowMessageWithYesNoButton(
        "RESET PLAYER",
        "Start again with the starting balance at level 0? Your coins and level will be lost.",
        [menu] {
            if (LobbyMenuController* m = menu.Get()) {
                m->ResetPlayer();
                SceneManager::LoadScene(0);
            }
        },
        [] {});
}

// The reward buttons sit left to right from their row's corner: the row is as wide as they reach.
float RowWidth(GameObject& features) {
    float width = 0;
    for (GameObject* row : features.children())
        for (GameObject* item : row->children())
            if (const RectTransform* rt = item->GetComponent<RectTransform>())
                width = std::max(width, rt->anchoredPosition.x + rt->sizeDelta.x);
    return width;
}

// A card's parts at its design size; the lobby scales them all with the card, so its texts are
// drawn at their shown size and stay sharp.
struct CardPart {
    const char* path;
    Vector2 anchor, offset, size;
    int fontSize; // 0: not a text
};
const std::vector<CardPart>& CardParts() {
    static const std::vector<CardPart> parts{
        {"Title", {0.5f, 0}, {0, 22}, {300, 46}, 30},
        {"Lock", {0.5f, 1}, {0, -40}, {292, 112}, 0},
        {"Lock/Padlock", {0, 0.5f}, {22, 0}, {64, 64}, 0},
        {"Lock/LockLevel", {0, 0.5f}, {96, 0}, {180, 80}, 32},
    };
    return parts;
}

GameObject* CardChild(GameObject& card, const std::string& path) {
    GameObject* at = &card;
    size_t from = 0;
    while (at && from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        at = at->FindChild(path.substr(from, slash - from));
        from = slash + 1;
    }
    return at;
}

void ScaleCard(GameObject& card, float scale) {
    RectTransform::Of(card).sizeDelta = Vector2{LobbyArt::kCardWidth, LobbyArt::kCardHeight} * scale;
    for (const CardPart& p : CardParts()) {
        GameObject* part = CardChild(card, p.path);
        if (!part) continue;
        UiRect::At(p.anchor, p.offset * scale, p.size * scale).ApplyTo(RectTransform::Of(*part));
        if (p.fontSize > 0)
            if (UiText* text = part->GetComponent<UiText>()) text->fontSize = static_cast<int>(std::lround(p.fontSize * scale));
    }
}

// The grid that shows a page's cards largest in `area`, and the cards' scale: every column count
// is tried for the fullest page, rows follow from it. Pages hold kMaxPerPage cards each (the page
// dots are counted from it), so a full page fills its grid. Cards never grow past kMaxCardScale.
struct CardGrid {
    int columns = 1, rows = 1;
    float scale = 1;
};
constexpr int kMaxPerPage = 6;
constexpr float kMaxCardScale = 1.6f;
CardGrid FitCards(int cards, Vector2 area, Vector2 spacing) {
    const int count = std::clamp(cards, 1, kMaxPerPage);
    const Vector2 card{LobbyArt::kCardWidth, LobbyArt::kCardHeight};
    CardGrid best;
    best.scale = -1;
    for (int columns = 1; columns <= count; ++columns) {
        if (cards > kMaxPerPage && count % columns != 0) continue;
        const int rows = (count + columns - 1) / columns;
        const float across = (area.x - static_cast<float>(columns - 1) * spacing.x) / (static_cast<float>(columns) * card.x);
        const float down = (area.y - static_cast<float>(rows - 1) * spacing.y) / (static_cast<float>(rows) * card.y);
        const float scale = std::min({across, down, kMaxCardScale});
        if (scale > best.scale + 1e-3f) best = {columns, rows, scale};
    }
    best.scale = std::max(best.scale, 0.1f);
    return best;
}

Button& MachineCard(GameObject& parent, const MachineDoor& door, const SpritePtr& padlock) {
    const MachineDef& m = *door.machine;
    UiImage& image = UiFactory::CreateImage(parent, LobbyScene::CardName(m),
                                            UiRect::Centered({LobbyArt::kCardWidth, LobbyArt::kCardHeight}),
                                            Color::White(), LobbyArt::MachineCard(m));
    GameObject& card = image.gameObject();
    Button& button = card.AddComponent<Button>();
    button.targetGraphic = Ref<UiGraphic>(image);
    button.colors.disabledColor = Color(0.5f, 0.5f, 0.56f, 1); // dark, not see-through
    const int index = door.buildIndex;
    button.onClick.Add([index] {
        if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(index);
    });

    UiText& title = UiFactory::CreateText(card, "Title", UiRect::At({0.5f, 0}, {0, 22}, {300, 46}),
                                          m.theme.title.empty() ? m.name : m.theme.title, 30, m.theme.accentColor);
    title.bold = true;
    title.wrap = false;
    title.bestFit = true;
    title.minFontSize = 16;
    title.outline = true;

    // The lock: a dark veil over the reels with the padlock and the level that opens it.
    UiImage& veil = UiFactory::CreatePanel(card, "Lock", UiRect::At({0.5f, 1}, {0, -40}, {292, 112}),
                                           Color(0.03f, 0.02f, 0.08f, 0.72f), 14);
    veil.raycastTarget = false;
    UiImage& lock = UiFactory::CreateImage(veil.gameObject(), "Padlock", UiRect::At({0, 0.5f}, {22, 0}, {64, 64}), kGold,
                                           padlock);
    lock.raycastTarget = false;
    UiText& level = UiFactory::CreateText(veil.gameObject(), "LockLevel", UiRect::At({0, 0.5f}, {96, 0}, {180, 80}),
                                          "LEVEL " + std::to_string(m.lockLevel), 32, Color::White(),
                                          TextAnchor::MiddleCenter);
    level.bold = true;
    level.shadow = true;
    level.wrap = false;
    level.bestFit = true;
    level.minFontSize = 14;
    LockButton& lockButton = card.AddComponent<LockButton>();
    lockButton.level = m.lockLevel;
    lockButton.button = Ref<Button>(button);
    lockButton.lockBadge = Ref<GameObject>(veil.gameObject());
    return button;
}

// The lobby held sideways and upright. Sideways the top bar is one row, the reward buttons one row
// under it and the cards three a row; upright the bar has two rows, the reward buttons two by two
// and the cards two a row, three rows a page, with the page arrows beside the dots.
struct LobbyPlace {
    const char* name;
    UiRect sideways, upright;
};
constexpr float kBarDrop = 6, kUprightBarHeight = 140, kRowUp = 35, kRowDown = -32;
// Upright the reward buttons are a thumb's height, each with its timer under it.
constexpr Vector2 kFeatureCell{350, 126}, kUprightFeatureButton{300, 88};
constexpr float kUprightPagerFoot = 80; // the arrows and the dots under the cards
constexpr float kSidewaysFeatureRow = 104; // the reward buttons sideways with their timers
constexpr float kPagerFoot = 46, kPagerSide = 84, kMargin = 16; // the dots; the arrows beside

const std::vector<LobbyPlace>& BarPlaces() {
    static const std::vector<LobbyPlace> places{
        {"CoinIcon", UiRect::At({0, 0.5f}, {14, 0}, {52, 52}), UiRect::At({0, 0.5f}, {14, kRowUp}, {52, 52})},
        {"Balance", UiRect::At({0, 0.5f}, {74, 0}, {250, 56}), UiRect::At({0, 0.5f}, {74, kRowUp}, {300, 56})},
        {"Logo", UiRect::Centered({420, 64}, {-20, 0}), UiRect::At({0, 0.5f}, {10, kRowDown}, {400, 64})},
        {"LevelBar", UiRect::At({1, 0.5f}, {-146, 0}, {222, 36}), UiRect::At({1, 0.5f}, {-14, kRowDown}, {222, 36})},
        {"Level", UiRect::At({1, 0.5f}, {-154, 0}, {206, 36}), UiRect::At({1, 0.5f}, {-22, kRowDown}, {206, 36})},
        {LobbyScene::kMenuButton, UiRect::At({1, 0.5f}, {-12, 0}, {120, 54}), UiRect::At({1, 0.5f}, {-12, kRowUp}, {120, 54})},
    };
    return places;
}

// A reward button as made, sideways.
struct FeatureSpot {
    Vector2 at, size;
};

// featureSpots: the reward buttons as made. A turn shows the page again at once.
void LayLobby(GameObject& root, float featuresRowWidth, const std::vector<FeatureSpot>& featureSpots, bool turned) {
    const bool upright = Screen::portrait();
    const float width = Screen::width();
    if (GameObject* bar = root.FindChild("TopBar")) {
        const Vector2 size = upright ? Vector2{width - 12, kUprightBarHeight} : Vector2{1268, 76};
        UiRect::At({0.5f, 1}, {0, -kBarDrop}, size).ApplyTo(RectTransform::Of(*bar));
        for (const LobbyPlace& p : BarPlaces())
            if (GameObject* part = bar->FindChild(p.name)) (upright ? p.upright : p.sideways).ApplyTo(RectTransform::Of(*part));
        if (GameObject* logo = bar->FindChild("Logo"))
            logo->GetComponent<UiText>()->alignment = upright ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
    }
    const float featuresTop = upright ? kBarDrop + kUprightBarHeight + 18 : 92;
    if (GameObject* features = root.FindChild("Features")) {
        RectTransform& rt = RectTransform::Of(*features);
        UiRect::At({0.5f, 1}, {0, -featuresTop},
                   upright ? Vector2{2 * kFeatureCell.x, kUprightFeatureButton.y} : Vector2{featuresRowWidth, 70})
            .ApplyTo(rt);
        // Sideways the buttons keep the places they were made at; upright two a row, centred in
        // their cells.
        if (GameObject* row = features->FindChild("RewardButtons")) {
            int i = 0;
            for (GameObject* item : row->children()) {
                RectTransform* b = item->GetComponent<RectTransform>();
                if (!b) continue;
                if (upright) {
                    b->sizeDelta = kUprightFeatureButton;
                    b->anchoredPosition = {static_cast<float>(i % 2) * kFeatureCell.x + (kFeatureCell.x - b->sizeDelta.x) / 2,
                                           -static_cast<float>(i / 2) * kFeatureCell.y};
                } else if (static_cast<size_t>(i) < featureSpots.size()) {
                    b->anchoredPosition = featureSpots[static_cast<size_t>(i)].at;
                    b->sizeDelta = featureSpots[static_cast<size_t>(i)].size;
                }
                ++i;
            }
        }
    }
    if (GameObject* grid = root.FindChild("Machines"))
        if (LobbyPager* pager = grid->GetComponent<LobbyPager>()) {
            // The cards take what is left under the reward buttons, less the arrows and the page
            // dots when there are pages: sideways the arrows stand beside the cards, upright under.
            const int cards = static_cast<int>(pager->cards.size());
            const bool paged = cards > kMaxPerPage;
            const float top = featuresTop + (upright ? 2 * kFeatureCell.y + 10 : kSidewaysFeatureRow);
            const float foot = paged ? (upright ? kUprightPagerFoot : kPagerFoot) : kMargin;
            const float side = paged && !upright ? kPagerSide : kMargin;
            const Vector2 area{width - 2 * side, Screen::height() - top - foot};
            pager->spacing = upright ? Vector2{14, 14} : Vector2{24, 16};
            const CardGrid fit = FitCards(cards, area, pager->spacing);
            pager->columns = fit.columns;
            pager->rows = fit.rows;
            pager->cardSize = Vector2{LobbyArt::kCardWidth, LobbyArt::kCardHeight} * fit.scale;
            for (const Ref<RectTransform>& card : pager->cards)
                if (RectTransform* rt = card.Get()) ScaleCard(rt->gameObject(), fit.scale);
            // y up from the screen's centre.
            pager->centre = Vector2{0, Screen::height() / 2 - (top + Screen::height() - foot) / 2};
            if (turned) pager->ShowPage(pager->page());
        }
    if (GameObject* prev = root.FindChild(LobbyScene::kPagePrev))
        (upright ? UiRect::At({0, 0}, {16, 8}, {96, 64}) : UiRect::At({0, 0.5f}, {10, -80}, {64, 110}))
            .ApplyTo(RectTransform::Of(*prev));
    if (GameObject* next = root.FindChild(LobbyScene::kPageNext))
        (upright ? UiRect::At({1, 0}, {-16, 8}, {96, 64}) : UiRect::At({1, 0.5f}, {-10, -80}, {64, 110}))
            .ApplyTo(RectTransform::Of(*next));
}

} // namespace

void LobbyScene::Build(Scene&, const std::vector<MachineDoor>& doors) {
    // The machines open one after another as the player levels up: the open ones come first.
    std::vector<MachineDoor> machines = doors;
    std::stable_sort(machines.begin(), machines.end(), [](const MachineDoor& a, const MachineDoor& b) {
        return (a.machine ? a.machine->lockLevel : 0) < (b.machine ? b.machine->lockLevel : 0);
    });

    GameObject& cameraObject = GameObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::FromHex(0x12081F);
    GameObject& backdrop = GameObject::Create("Backdrop");
    SpriteRenderer& back = backdrop.AddComponent<SpriteRenderer>();
    back.sprite = GameArt::Backdrop(Color::FromHex(0x3A0F5C), Color::FromHex(0x0E0620), 10.0f);
    back.sortingLayer = SortingLayer::Background;

    // ---- Single instances; the player first, so the locks find it loaded.
    GameObject& managers = GameObject::Create("Managers");
    SlotPlayer& player = managers.AddComponent<SlotPlayer>();
    player.saveData = true;
    SlotGuiController& gui = managers.AddComponent<SlotGuiController>();
    gui.defaultMessageTemplate = PopupArt::MessageWindow();
    SoundMaster& sound = managers.AddComponent<SoundMaster>();
    SceneSounds::Apply(sound);
    sound.musicVolumeMult = 0.8f; // as in the machines: the track is mastered well under the effects
    SceneLoader& loader = managers.AddComponent<SceneLoader>();
    loader.loadingPopupTemplate = LobbyArt::LoadingWindow();
    managers.AddComponent<FBholder>();
    managers.AddComponent<FbEvents>();
    managers.AddComponent<AdsControl>();
    managers.AddComponent<BannerControl>();

    Canvas& canvas = UiFactory::CreateCanvas("Canvas");
    canvas.worldCamera = Ref<Camera>(camera);
    RectTransform& lobbyRoot = UiFactory::CreateRect(canvas.gameObject(), "Lobby", UiRect::Fill());
    GameObject& root = lobbyRoot.gameObject();
    LobbyController& lobby = root.AddComponent<LobbyController>();
    lobby.showInterstitial = true;

    // ---- Top bar: balance, features, level, menu
    GameObject& bar = UiFactory::CreatePanel(root, "TopBar", UiRect::At({0.5f, 1}, {0, -6}, {1268, 76}),
                                             kBar.WithAlpha(0.94f), 20)
                          .gameObject();
    UiFactory::CreateImage(bar, "CoinIcon", UiRect::At({0, 0.5f}, {14, 0}, {52, 52}), Color::White(), GameArt::Coin(104, 100));
    UiText& balance = UiFactory::CreateText(bar, "Balance", UiRect::At({0, 0.5f}, {74, 0}, {250, 56}), "", 32, kGold,
                                            TextAnchor::MiddleLeft);
    balance.bold = true;
    balance.wrap = false;
    balance.bestFit = true;
    bar.AddComponent<BalanceGUIController>().balanceAmountText = TextLabel(balance);

    UiText& logo = UiFactory::CreateText(bar, "Logo", UiRect::Centered({420, 64}, {-20, 0}), "VEXO SLOTS", 44, kGold,
                                         TextAnchor::MiddleCenter);
    logo.bold = true;
    logo.wrap = false;
    logo.outline = true;
    logo.outlineColor = Color::FromHex(0x5A1A00);
    logo.shadow = true;

    LevelBar::Look levelLook;
    levelLook.trough = UiRect::At({1, 0.5f}, {-146, 0}, {222, 36});
    levelLook.label = UiRect::At({1, 0.5f}, {-154, 0}, {206, 36});
    levelLook.fillColour = kAccent;
    LevelGUIController& levelDisplay = LevelBar::Build(bar, levelLook);
    lobby.levelDisplay = Ref<LevelGUIController>(levelDisplay);

    LobbyMenuController& menu = bar.AddComponent<LobbyMenuController>();
    Ref<LobbyMenuController> menuRef(menu);
    Button& menuButton = PopupArt::MakeButton(bar, kMenuButton, "MENU", UiRect::At({1, 0.5f}, {-12, 0}, {120, 54}),
                                              Color::FromHex(0x7FB2FF), Color::FromHex(0x2C5BC8), 24);
    menuButton.onClick.Add([menuRef] {
        SlotGuiController* g = SlotGuiController::Instance();
        if (!g || !g->HasNoPopUp()) return;
        LobbyArt::MenuActions actions;
        actions.resetPlayer = [menuRef] { AskResetPlayer(menuRef); };
        actions.socialLogin = true;
        g->ShowPopUp(LobbyArt::MenuWindow(actions));
    });

    // ---- Daily reward, fortune wheel, shop and deal: one tap away, under the top bar
    RewardsSetup::EnsureServices();
    LobbyWheelPrompt::Ensure();
    RectTransform& features = UiFactory::CreateRect(root, "Features", UiRect::At({0.5f, 1}, {0, -92}, {0, 70}));
    RewardsSetup::AddButtons(features.gameObject());
    const float featuresWidth = RowWidth(features.gameObject());
    features.sizeDelta.x = featuresWidth;
    std::vector<FeatureSpot> featureSpots;
    if (GameObject* row = features.gameObject().FindChild("RewardButtons"))
        for (GameObject* item : row->children())
            if (const RectTransform* b = item->GetComponent<RectTransform>())
                featureSpots.push_back({b->anchoredPosition, b->sizeDelta});

    // ---- The machines, in pages
    RectTransform& grid = UiFactory::CreateRect(root, "Machines", UiRect::Fill());
    LobbyPager& pager = grid.gameObject().AddComponent<LobbyPager>();
    // Its grid, the cards' size and place come with the layout below.
    const SpritePtr padlock = LobbyArt::Padlock(96);
    for (const MachineDoor& door : machines) {
        if (!door.machine) continue;
        Button& card = MachineCard(grid.gameObject(), door, padlock);
        pager.cards.emplace_back(RectTransform::Of(card.gameObject()));
    }
    if (machines.empty()) {
        UiText& none = UiFactory::CreateText(root, "NoMachines", UiRect::Centered({800, 60}, {0, -80}),
                                             "No machine could be opened.", 30, Color::White());
        none.bold = true;
    }
    Ref<LobbyPager> pagerRef(pager);
    Button& prev = PopupArt::MakeButton(root, kPagePrev, "<", UiRect::At({0, 0.5f}, {10, -80}, {64, 110}),
                                        Color::FromHex(0x8D9CCB), Color::FromHex(0x48548A), 40);
    prev.onClick.Add([pagerRef] {
        if (LobbyPager* p = pagerRef.Get()) p->Prev_Click();
    });
    Button& next = PopupArt::MakeButton(root, kPageNext, ">", UiRect::At({1, 0.5f}, {-10, -80}, {64, 110}),
                                        Color::FromHex(0x8D9CCB), Color::FromHex(0x48548A), 40);
    next.onClick.Add([pagerRef] {
        if (LobbyPager* p = pagerRef.Get()) p->Next_Click();
    });
    pager.prevButton = Ref<Button>(prev);
    pager.nextButton = Ref<Button>(next);
    const int pages = pager.PageCount();
    for (int i = 0; i < pages; ++i) {
        const float x = (static_cast<float>(i) - (pages - 1) / 2.0f) * 26;
        UiImage& dot = UiFactory::CreatePanel(root, "PageDot" + std::to_string(i + 1),
                                              UiRect::At({0.5f, 0}, {x, 20}, {16, 16}), Color::White(), 8);
        dot.raycastTarget = false;
        pager.dots.emplace_back(dot);
    }

    LayLobby(root, featuresWidth, featureSpots, false);
    root.AddComponent<ScreenPlaces>().then = [rootRef = Ref<GameObject>(root), featuresWidth, featureSpots](bool) {
        if (GameObject* r = rootRef.Get()) LayLobby(*r, featuresWidth, featureSpots, true);
    };

}

} // namespace Vexo
