/*
 * Builds the effects room from nothing: camera and backdrop, managers, the lamp rows, a fountain
 * and a coin path, then the interface on top. The pieces come from the art classes; this code
 * places them and hands the moving ones to one EffectsRoom component as references, which then
 * drives them. The two buttons open popups through SlotGuiController, and both ignore a press
 * while another popup is open or opening.
 */
#include "content/EffectsScene.h"

#include <memory>
#include <utility>
#include <vector>

#include "anim/SceneCurve.h"
#include "content/ChestArt.h"
#include "content/EffectsArt.h"
#include "content/EffectsRoom.h"
#include "content/GameArt.h"
#include "content/PopupArt.h"
#include "content/RewardsArt.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "player/BalanceGUIController.h"
#include "player/SlotPlayer.h"
#include "shell/BigWinPopUp.h"
#include "shell/SlotGuiController.h"
#include "wins/CoinProcAnim.h"
#include "wins/LampsController.h"

namespace Vexo {

namespace {

constexpr float kCameraSize = 5.0f;

// The pivot is the middle of the left edge, so `at` is where the text starts and captions of
// different lengths line up in a column.
TextRenderer& Caption(GameObject& parent, const std::string& text, Vector3 at, float size = 0.34f) {
    GameObject& object = GameObject::Create("Caption", &parent);
    object.transform().SetLocalPosition(at);
    TextRenderer& label = object.AddComponent<TextRenderer>();
    label.text = text;
    label.fontSize = size;
    label.color = Color(0.92f, 0.9f, 1, 1);
    label.alignment = TextAlign::Left;
    label.pivot = {0, 0.5f};
    label.bold = true;
    label.sortingOrder = 60;
    return label;
}

} // namespace

void EffectsScene::Build(Scene&) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Half the height of the view, so the room is 10 units tall and y runs from -5 to 5. The
    // backdrop below is given twice this value to fill it.
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = Color::FromHex(0x120A2A);
    GameObject& backdrop = GameObject::Create("Backdrop");
    SpriteRenderer& back = backdrop.AddComponent<SpriteRenderer>();
    back.sprite = GameArt::Backdrop(Color::FromHex(0x2A1458), Color::FromHex(0x0C0820), 2 * kCameraSize);
    back.sortingLayer = SortingLayer::Background;

    GameObject& managers = GameObject::Create("Managers");
    // A wallet of its own, never saved: coins won here are not the player's.
    SlotPlayer& player = managers.AddComponent<SlotPlayer>();
    player.saveData = false;
    SlotGuiController& gui = managers.AddComponent<SlotGuiController>();
    gui.defaultMessageTemplate = PopupArt::MessageWindow();

    GameObject& room = GameObject::Create("Room");
    EffectsRoom& director = room.AddComponent<EffectsRoom>();

    // ---- Lamp rows, one per mode, and one walking through them all
    const struct {
        // The name serves as the caption and as the end of the row object's name, as in
        // "Lamps_Random".
        const char* name;
        LampsFlash mode;
        Color color;
    } rows[] = {{"Random", LampsFlash::Random, Color::FromHex(0xFFD54A)},
                {"All", LampsFlash::All, Color::FromHex(0xFF6FA8)},
                {"Sequence", LampsFlash::Sequence, Color::FromHex(0x6FE8FF)},
                {"Steady on", LampsFlash::NoneEnabled, Color::FromHex(0x8CFF7A)},
                {"Off", LampsFlash::NoneDisabled, Color::FromHex(0xFFA040)},
                {"Every mode", LampsFlash::Random, Color::FromHex(0xFFFFFF)}};
    // Six rows going down 0.85 at a time, from 3.3 to -0.95, which keeps them above the fountain
    // at -3.8.
    float y = 3.3f;
    for (const auto& row : rows) {
        TextRenderer& caption = Caption(room, row.name, {-8.2f, y, 0});
        LampsController& lamps = EffectsArt::LampRow(room, std::string("Lamps_") + row.name, {-4.3f, y, 0},
                                                     {1.7f, y, 0}, 14, 0.36f, row.color);
        lamps.lampFlash = row.mode;
        // The last row is recognised by its address, which works only because the loop takes each
        // row by reference; a copy would never match. The index must follow the cycling row if
        // rows are added or reordered.
        if (&row == &rows[5]) {
            director.cycledRow = Ref<LampsController>(lamps);
            director.cycledCaption = Ref<TextRenderer>(caption);
        }
        y -= 0.85f;
    }

    // ---- Fountains and a coin along a curve
    director.fountains.emplace_back(EffectsArt::CoinFountain(room, "Fountain", {-4.6f, -3.8f, 0}, 0.5f));
    // The handles are relative to the object at x 5.2, so the path starts at world (2.6, -3.2) and
    // ends at (7.8, -3.2).
    SceneCurve& curve = EffectsArt::Curve(room, "CoinPath", {5.2f, 0, 0},
                                          {{-2.6f, -3.2f, 0}, {-2.2f, 1.2f, 0}, {-0.2f, 3.2f, 0}, {2.0f, 1.6f, 0},
                                           {1.4f, -1.0f, 0}, {2.6f, -3.2f, 0}},
                                          true);
    // Added to the curve's own object because EffectsRoom::Travel looks for the curve beside the
    // traveller; on an object of its own the coin would never set off.
    CoinProcAnim& traveller = curve.gameObject().AddComponent<CoinProcAnim>();
    // A child of the curve's object, so coin and path stay together if that object is moved.
    GameObject& coin = Instantiate(EffectsArt::WorldCoin(0.6f), &curve.gameObject());
    coin.SetName("TravellingCoin");
    traveller.coin = Ref<GameObject>(coin);
    traveller.startSpeed = 1.5f;
    traveller.endSpeed = 9.0f;
    director.traveller = Ref<CoinProcAnim>(traveller);
    Caption(room, "Curve, speed 1.5 to 9", {3.3f, -4.15f, 0}, 0.3f);

    // ---- Interface: the wallet and the chest game
    Canvas& canvas = UiFactory::CreateCanvas("Canvas");
    GameObject& ui = canvas.gameObject();
    UiText& title = UiFactory::CreateText(ui, "Title", UiRect::At({0.5f, 1}, {0, -8}, {700, 50}), "EFFECTS ROOM", 36,
                                          RewardsArt::kGold);
    title.bold = true;
    // Created empty; the label is handed to the BalanceGUIController below as its balance text.
    UiText& balance = UiFactory::CreateText(ui, "Balance", UiRect::At({1, 1}, {-24, -14}, {360, 40}), "", 28,
                                            Color::White(), TextAnchor::MiddleRight);
    balance.bold = true;
    BalanceGUIController& balanceDisplay = ui.AddComponent<BalanceGUIController>();
    balanceDisplay.balanceAmountText = TextLabel(balance);

    Button& open = RewardsArt::MakeButton(ui, kOpenChest, "BONUS CHESTS", UiRect::At({0.5f, 0}, {40, 24}, {320, 80}),
                                          Color::FromHex(0xFFB84A), Color::FromHex(0xC0620E), 30);
    Button& bigWin = RewardsArt::MakeButton(ui, kOpenBigWin, "BIG WIN", UiRect::At({0, 0}, {24, 24}, {240, 80}),
                                            Color::FromHex(0xFF6FA8), Color::FromHex(0xB0186A), 30);
    // Each press shows the next tier's celebration; the button names the one it opens.
    const std::vector<std::pair<WinTier, Prefab>> tiers{{WinTier::Big, PopupArt::BigWinWindow(WinTier::Big)},
                                                        {WinTier::Huge, PopupArt::BigWinWindow(WinTier::Huge)},
                                                        {WinTier::Mega, PopupArt::BigWinWindow(WinTier::Mega)}};
    // The handler has to remember the tier between presses, after Build has returned. A shared
    // pointer keeps the count alive, and copies of the handler all step the same one.
    auto next = std::make_shared<size_t>(0);
    // Held as a Ref and checked at each press, so the handler doesn't rely on the label still
    // being there.
    const Ref<UiText> bigWinLabel(bigWin.GetComponentInChildren<UiText>(true));
    bigWin.onClick.Add([tiers, next, bigWinLabel] {
        SlotGuiController* popups = SlotGuiController::Instance();
        // Leaves before the tier moves on, so a press that opens nothing doesn't skip a
        // celebration.
        if (!popups || !popups->HasNoPopUpOrOpening()) return;
        // Both names refer to the entry picked before the step below, so the window and amount
        // still belong to the tier the button showed. With three tiers the index goes 0, 1, 2 and
        // back to 0.
        const auto& [tier, window] = tiers[*next];
        *next = (*next + 1) % tiers.size();
        // The index has already moved, so this names the window the next press will open: after
        // the Big window the button reads as Huge, and after Mega as Big again.
        if (UiText* label = bigWinLabel.Get()) label->text = WinTierTitle(tiers[*next].first);
        // A win the room makes up: it is shown, not paid.
        if (auto* shown = dynamic_cast<BigWinPopUp*>(popups->ShowPopUp(window)))
            shown->SetAmount(tier == WinTier::Mega ? 98765432 : tier == WinTier::Huge ? 7654321 : 1234567);
    });

    // Four chests holding between 1000 and 25000 coins. The prefab is made once and kept by the
    // handler, so each press opens a window from the same one.
    const Prefab chestWindow = ChestArt::ChestWindow({4, 1000, 25000});
    open.onClick.Add([chestWindow] {
        SlotGuiController* popups = SlotGuiController::Instance();
        if (popups && popups->HasNoPopUpOrOpening()) popups->ShowPopUp(chestWindow);
    });
}

} // namespace Vexo
