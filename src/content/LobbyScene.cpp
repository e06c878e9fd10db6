#include "content/LobbyScene.h"

#include "content/GameArt.h"
#include "content/SoundSynth.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "shell/LobbyPlaceholder.h"

namespace Vexo {

namespace {
const Color kGold = Color::FromHex(0xFFD54A);
const Color kPanel = Color::FromHex(0x2A1246);
const Color kButton = Color::FromHex(0xE0407B);
const Color kDoor = Color::FromHex(0x2F9E5B);
} // namespace

void LobbyScene::Build(Scene&, const std::vector<MachineDoor>& machines) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::FromHex(0x12081F);

    GameObject& backdrop = GameObject::Create("Backdrop");
    SpriteRenderer& back = backdrop.AddComponent<SpriteRenderer>();
    back.sprite = GameArt::Backdrop(Color::FromHex(0x3A0F5C), Color::FromHex(0x0E0620), 10.0f);
    back.sortingLayer = SortingLayer::Background;

    GameObject& coin = GameObject::Create("Coin");
    SpriteRenderer& coinRenderer = coin.AddComponent<SpriteRenderer>();
    coinRenderer.sprite = GameArt::Coin(180, 120);
    coinRenderer.sortingOrder = 5;

    GameObject& logic = GameObject::Create("Lobby");
    LobbyPlaceholder& lobby = logic.AddComponent<LobbyPlaceholder>();
    AudioSource& click = logic.AddComponent<AudioSource>();
    lobby.coin = Ref<GameObject>(coin);
    lobby.clickSource = Ref<AudioSource>(click);
    lobby.clickClip = SoundSynth::Click();

    Canvas& canvas = UiFactory::CreateCanvas("Canvas");
    canvas.worldCamera = Ref<Camera>(camera);
    GameObject& root = canvas.gameObject();

    UiText& title = UiFactory::CreateText(root, "Title", UiRect::At({0.5f, 1}, {0, -40}, {900, 110}), "VEXO SLOTS", 84,
                                          kGold, TextAnchor::MiddleCenter);
    title.bold = true;
    title.shadow = true;
    UiText& subtitle = UiFactory::CreateText(root, "Subtitle", UiRect::At({0.5f, 1}, {0, -150}, {900, 40}),
                                             "Tap the button: the coin moves with the chosen ease", 24,
                                             Color(1, 1, 1, 0.8f), TextAnchor::MiddleCenter);
    (void)subtitle;

    UiImage& panel = UiFactory::CreatePanel(root, "Panel", UiRect::At({0.5f, 0}, {0, 40}, {760, 220}),
                                            kPanel.WithAlpha(0.92f), 24);
    GameObject& p = panel.gameObject();
    Ref<LobbyPlaceholder> lobbyRef(lobby);
    UiFactory::CreateButton(p, UiRect::At({0, 1}, {30, -24}, {70, 60}), "<", [lobbyRef] {
        if (auto* l = lobbyRef.Get()) l->PrevEase_Click();
    });
    UiText& ease = UiFactory::CreateText(p, "Ease", UiRect::At({0.5f, 1}, {0, -24}, {440, 60}), "", 30, Color::White(),
                                         TextAnchor::MiddleCenter);
    ease.bold = true;
    UiFactory::CreateButton(p, UiRect::At({1, 1}, {-30, -24}, {70, 60}), ">", [lobbyRef] {
        if (auto* l = lobbyRef.Get()) l->NextEase_Click();
    });
    UiFactory::CreateButton(
        p, UiRect::At({0, 0}, {30, 24}, {300, 100}), "PRESS",
        [lobbyRef] {
            if (auto* l = lobbyRef.Get()) l->Press_Click();
        },
        kButton);
    UiText& count = UiFactory::CreateText(p, "Count", UiRect::At({1, 0}, {-30, 24}, {380, 100}), "", 34, kGold,
                                          TextAnchor::MiddleCenter);
    count.bold = true;
    lobby.easeText = Ref<UiText>(ease);
    lobby.countText = Ref<UiText>(count);

    // The doors to the machines, down the right side.
    float y = -220;
    for (const MachineDoor& door : machines) {
        const int index = door.buildIndex;
        UiFactory::CreateButton(
            root, UiRect::At({1, 1}, {-30, y}, {300, 80}), door.title, [index] { SceneManager::LoadScene(index); },
            kDoor);
        y -= 96;
    }
}

} // namespace Vexo
