/*
 * Draws the lobby's machine cards and padlock as sprites and builds the menu, settings, about,
 * level progress and loading windows as prefabs. Each window function returns a Prefab whose
 * lambda fills in a root object: WindowFrame adds the dimmed background, the panel and its
 * caption, the lambda puts controls on the panel, and the window's controller goes on the root
 * above them. Click handlers hold Refs and check them when clicked, because they can outlast the
 * build that made them. Finished cards are shared through the engine's state, while the padlock is
 * drawn anew on each call.
 */
#include "content/LobbyArt.h"

#include <algorithm>
#include <map>
#include <set>
#include "content/PopupArt.h"
#include "content/ScreenPlaces.h"
#include "content/ThemeArt.h"
#include "content/SymbolArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/GUIMusicSoundButtonBehavior.h"
#include "player/ProgressBarSlider.h"
#include "player/SimpleSlider.h"
#include "player/VolumeController.h"
#include "shell/AboutPopUp.h"
#include "shell/LevelXP_PU.h"
#include "shell/MainMenuController.h"
#include "shell/MenuButtonTransition.h"
#include "shell/ScreenPU.h"
#include "shell/SettingsMenuController.h"
#include "shell/SlotGuiController.h"
#include "shell/FaceBookGUIController.h"
#include "social/RateUsButton.h"
#include "social/SupportButton.h"

namespace Vexo {

namespace {

constexpr Color kCaption = Color::FromHex(0xFFE07A);
constexpr Color kGold = Color::FromHex(0xFFD54A);
// Button colours come in pairs, top then bottom. Blue marks navigation and switches, green the
// rate and support buttons, grey closing and the volume steps, red the player reset.
constexpr Color kGreenTop = Color::FromHex(0x6BEA8A), kGreenBottom = Color::FromHex(0x1E9A48);
constexpr Color kBlueTop = Color::FromHex(0x7FB2FF), kBlueBottom = Color::FromHex(0x2C5BC8);
constexpr Color kGreyTop = Color::FromHex(0x8D9CCB), kGreyBottom = Color::FromHex(0x48548A);
constexpr Color kRedTop = Color::FromHex(0xFF8A74), kRedBottom = Color::FromHex(0xC42F35);

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// The symbols a card shows: the first symbol of the best-paying rows, then any others.
std::vector<int> CardSymbols(const MachineDef& m) {
    // Sorting pointers leaves the machine's pay table in its own order. They point into m, so they
    // are good only while m is.
    std::vector<const PayLine*> rows;
    for (const PayLine& row : m.payTable) rows.push_back(&row);
    // The stable sort keeps rows of equal pay in table order, so the same machine gives the same
    // choice of symbols each time.
    std::stable_sort(rows.begin(), rows.end(), [](const PayLine* a, const PayLine* b) { return a->pay > b->pay; });
    std::vector<int> ids;
    std::set<int> seen;
    // Accepts an id only when it indexes m.symbols, has not been seen and fewer than three are
    // held. The range test also drops negative ids such as the -1 that stands for "any" symbol, so
    // callers may index m.symbols with the result.
    auto take = [&](int id) {
        if (id >= 0 && id < static_cast<int>(m.symbols.size()) && seen.insert(id).second && ids.size() < 3) ids.push_back(id);
    };
    // Every symbol of a row is offered, not just its first: a top row of 4, 4, 7 gives 4 and 7,
    // and the next row supplies the third.
    for (const PayLine* row : rows)
        for (int id : row->line) take(id);
    // Fills the places the pay rows left open, in symbol order. A machine with fewer than three
    // symbols still returns a shorter list, or an empty one.
    for (int id = 0; id < static_cast<int>(m.symbols.size()); ++id) take(id);
    return ids;
}

// Closes the window the button sits in.
void CloseOwnWindow(Button& button) {
    // The handler keeps a Ref instead of a reference, so a click that arrives after the button is
    // gone finds null and does nothing.
    Ref<Button> self(button);
    // The window is looked up at the click and not here, since callers may add the controller to
    // the root after the button. It must be a PopUpsController on the button's parent chain;
    // without one the click does nothing.
    button.onClick.Add([self] {
        if (Button* b = self.Get())
            if (PopUpsController* window = b->GetComponentInParent<PopUpsController>()) window->CloseWindow();
    });
}

// Closes the button's window, then opens another in its place.
void OpenInstead(Button& button, Prefab (*make)()) {
    // Takes the function that makes the prefab, not a prefab, so the next window is made only when
    // the button is clicked.
    Ref<Button> self(button);
    button.onClick.Add([self, make] {
        Button* b = self.Get();
        if (!b) return;
        // The button is not touched after its window closes; the next window is reached through
        // the SlotGuiController instance. Without that instance the old window closes and nothing
        // opens.
        if (PopUpsController* window = b->GetComponentInParent<PopUpsController>()) window->CloseWindow();
        if (SlotGuiController* gui = SlotGuiController::Instance()) gui->ShowPopUp(make());
    });
}

// Drawn once per machine for as long as the engine runs.
struct MachineCards {
    // Keyed by machine id and scene name joined with '|'.
    std::map<std::string, SpritePtr> cards;
};
} // namespace

// Paints from back to front: shadow, frame, background, pattern, glow, reel window, symbols,
// sheen. Each layer covers the ones before it, so the order of the calls matters. A card already
// held under the same key is returned as it is, even if the theme or pay table passed in differs
// from the one it was drawn with.
SpritePtr LobbyArt::MachineCard(const MachineDef& m) {
    auto& cards = Engine::Instance().State<MachineCards>().cards;
    const std::string key = m.id + "|" + m.sceneName;
    if (auto it = cards.find(key); it != cards.end()) return it->second;

    const ThemeSettings& t = m.theme;
    // Drawn finer than its design size: the lobby shows cards larger where it has the room.
    const float k = kCardPixelScale;
    // Whole pixels are needed for the image, so fractions are cut off. The measures below are
    // design units times k and keep their proportions when the scale changes.
    const int w = static_cast<int>(kCardWidth * k), h = static_cast<int>(kCardHeight * k);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Image image(w, h);
    // The shadow starts 4 units lower than the frame and reaches the bottom edge, while the frame
    // stops 4 units short of it. Only that lower strip stays visible.
    ImageDraw::FillRoundedRect(image, {0, 4 * k, fw, fh - 4 * k}, 26 * k, Color(0, 0, 0, 0.4f));
    ImageDraw::FillRoundedRect(image, {0, 0, fw, fh - 4 * k}, 26 * k, Mix(t.reelFrame, Color::White(), 0.45f),
                               Mix(t.reelFrame, Color::Black(), 0.35f));
    // Leaves a border of 5 units all round the frame. The height loses 14, which is twice 5 plus
    // the 4 units of the shadow strip.
    const Rect inside{5 * k, 5 * k, fw - 10 * k, fh - 14 * k};
    ImageDraw::FillRoundedRect(image, inside, 22 * k, t.backgroundTop, t.backgroundBottom);
    // The machine's own backdrop pattern, kept inside the card's round corners.
    Image pattern = ThemeArt::Pattern(t, static_cast<int>(inside.width), static_cast<int>(inside.height));
    // The mask has the pattern's exact size, because the loop below reads both images at the same
    // x and y.
    Image mask(pattern.width, pattern.height);
    ImageDraw::FillRoundedRect(mask, {0, 0, inside.width, inside.height}, 22 * k, Color::White());
    for (int y = 0; y < pattern.height; ++y)
        for (int x = 0; x < pattern.width; ++x) {
            uint8_t& alpha = pattern.PixelData(x, y)[3];
            // Scales the pattern's alpha by the mask's: 255 in the mask keeps it, 0 clears it, and
            // 128 on 128 gives 64. The product is worked out as an int, so 255 * 255 does not
            // overflow before the division.
            alpha = static_cast<uint8_t>(alpha * mask.PixelData(x, y)[3] / 255);
        }
    // Blitted only after masking; otherwise the pattern's square corners would cover the rounded
    // border.
    image.Blit(pattern, static_cast<int>(inside.x), static_cast<int>(inside.y));
    // The glow sits behind the reel window, whose middle lies at 48 + 104 / 2 = 100 units, close
    // to the 96 used here.
    ImageDraw::RadialGlow(image, {fw / 2.0f, 96 * k}, 150 * k, t.accentColor.WithAlpha(0.35f), 1.8f);

    // The reel window with three symbols.
    const float tile = 84 * k, gap = 10 * k, windowW = 3 * tile + 4 * gap, windowX = (fw - windowW) / 2, windowY = 48 * k;
    // The frame is a larger rectangle, 4 units wider on each side, that the window's own
    // background is then painted over.
    ImageDraw::FillRoundedRect(image, {windowX - 4 * k, windowY - 4 * k, windowW + 8 * k, tile + 2 * gap + 8 * k}, 16 * k,
                               t.reelFrame);
    ImageDraw::FillRoundedRect(image, {windowX, windowY, windowW, tile + 2 * gap}, 13 * k, t.reelBackground);
    const std::vector<int> ids = CardSymbols(m);
    // With tiles of 84 and gaps of 10 the window is 292 units wide and the tiles start at 10, 104
    // and 198, which leaves 10 after the third. The limit of three in CardSymbols is what keeps
    // them inside. Fewer symbols leave the places on the right empty.
    for (size_t i = 0; i < ids.size(); ++i) {
        const Image picture = SymbolArt::RenderTile(m.symbols[static_cast<size_t>(ids[i])], Engine::Instance().fonts(),
                                                    static_cast<int>(tile));
        image.Blit(picture, static_cast<int>(windowX + gap + static_cast<float>(i) * (tile + gap)),
                   static_cast<int>(windowY + gap));
    }
    // A sheen over the glass.
    ImageDraw::FillRoundedRect(image, {windowX + 4 * k, windowY + 3 * k, windowW - 8 * k, 26 * k}, 11 * k,
                               Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0.0f));
    // The image is given up here, so all drawing has to come before this line.
    SpritePtr sprite = Sprite::FromImage(std::move(image), "card " + m.id);
    cards[key] = sprite;
    return sprite;
}

// All parts are fractions of the side length, so the shape holds at other sizes. At 100 pixels the
// body covers x 14 to 86 and y 45 to 95.
SpritePtr LobbyArt::Padlock(int pixels) {
    const float s = static_cast<float>(pixels);
    Image image(pixels, pixels);
    // Shackle (its lower half hidden by the body), then the body with a keyhole.
    const float bodyTop = s * 0.45f;
    // The ring is centred on the body's top edge, and the body must be drawn after it to hide the
    // lower half.
    ImageDraw::StrokeCircle(image, {s / 2, bodyTop}, s * 0.24f, s * 0.09f, Color::White());
    ImageDraw::FillRoundedRect(image, {s * 0.14f, bodyTop, s * 0.72f, s * 0.5f}, s * 0.08f, Color::White());
    // A circle and a slot that overlap make the keyhole: at 100 pixels the circle reaches y 72 and
    // the slot starts at 67.
    ImageDraw::FillCircle(image, {s / 2, bodyTop + s * 0.2f}, s * 0.07f, Color(0.25f, 0.25f, 0.3f, 1));
    ImageDraw::FillRect(image, {s / 2 - s * 0.03f, bodyTop + s * 0.22f, s * 0.06f, s * 0.15f}, Color(0.25f, 0.25f, 0.3f, 1));
    return Sprite::FromImage(std::move(image), "padlock");
}

// Returns the panel, not the root: callers put their controls on the panel and the window's
// controller on the root.
GameObject& LobbyArt::WindowFrame(GameObject& root, const std::string& caption, Vector2 size) {
    PopupArt::MakeWindowRoot(root);
    // Created before the panel, so that it lies behind it.
    UiImage& background = UiFactory::CreateBlocker(root, PopupArt::DimColor());
    background.gameObject().SetName("Background");
    RectTransform& panel = UiFactory::CreateRect(root, "Panel", UiRect::Centered(size));
    UiImage& body = PopupArt::MakeSliced(panel.gameObject(), "Body", UiRect::Fill(), PopupArt::PanelSprite());
    // Lets the body catch taps on the panel, which would otherwise fall through to the dimmed
    // background.
    body.raycastTarget = true;
    // LevelProgressWindow finds this text by the name "Caption", so the two must change together.
    UiText& title = UiFactory::CreateText(panel.gameObject(), "Caption", UiRect::At({0.5f, 1}, {0, -22}, {size.x - 60, 52}),
                                          caption, 38, kCaption);
    title.bold = true;
    title.wrap = false;
    // A long caption shrinks on its one line instead of wrapping out of the 52 units of height.
    title.bestFit = true;
    title.shadow = true;
    title.shadowOffset = {0, -3};
    PopupArt::AddPopAnimator(root, background.rectTransform(), panel, 0.28f, 0.18f);
    return panel.gameObject();
}

// The button must end up below the root that carries the window's controller, which may be added
// later in the build.
Button& LobbyArt::CloseButton(GameObject& panel, const std::string& name, const UiRect& rect, const std::string& label) {
    Button& close = PopupArt::MakeButton(panel, name, label, rect, kGreyTop, kGreyBottom);
    CloseOwnWindow(close);
    return close;
}

Prefab LobbyArt::MenuWindow(MenuActions actions) {
    // The actions are captured by value, because the lambda can run after MenuWindow has returned.
    return Prefab{"MenuWindow", [actions](GameObject& root) {
                      struct Entry {
                          const char* name;
                          const char* label;
                          Color top, bottom;
                      };
                      std::vector<Entry> entries = {{"MenuSettings", "SETTINGS", kBlueTop, kBlueBottom},
                                                    {"MenuAbout", "ABOUT", kBlueTop, kBlueBottom},
                                                    {"MenuRate", "RATE US", kGreenTop, kGreenBottom},
                                                    {"MenuSupport", "SUPPORT", kGreenTop, kGreenBottom}};
                      // CONNECT goes in at index 2, between ABOUT and RATE US. The optional
                      // entries below are added at the end and appear only when their action is
                      // set.
                      if (actions.socialLogin) entries.insert(entries.begin() + 2, {"MenuConnect", "CONNECT", kBlueTop, kBlueBottom});
                      if (actions.lobby) entries.push_back({"MenuLobby", "LOBBY", kBlueTop, kBlueBottom});
                      if (actions.resetPlayer) entries.push_back({"MenuReset", "RESET PLAYER", kRedTop, kRedBottom});
                      // Upright the buttons are wider and a thumb's height.
                      const float rowH = 74, top = 96, uprightRowH = 102;
                      const Vector2 buttonSize{340, 62}, uprightButtonSize{460, 88};
                      // Counts one more row than there are entries, for the close button. Four
                      // entries make 5 rows, so the panel is 96 + 74 * 5 + 24 = 490 high, or 96 +
                      // 102 * 5 + 24 = 630 upright.
                      const float rows = static_cast<float>(entries.size() + 1);
                      const Vector2 size{440, top + rowH * rows + 24}, uprightSize{560, top + uprightRowH * rows + 24};
                      GameObject& panel = WindowFrame(root, "MENU", size);
                      ScreenPlaces& places = root.AddComponent<ScreenPlaces>();
                      places.Add(RectTransform::Of(panel), UiRect::Centered(size), UiRect::Centered(uprightSize));
                      // Registers both placements of one row, so buttons and panel change layout
                      // together. Offsets run downward from the panel's top edge, and rows are 12
                      // units apart, or 14 upright.
                      auto placeRow = [&](Button& b, size_t i) {
                          const float row = static_cast<float>(i);
                          places.Add(RectTransform::Of(b.gameObject()), UiRect::At({0.5f, 1}, {0, -top - rowH * row}, buttonSize),
                                     UiRect::At({0.5f, 1}, {0, -top - uprightRowH * row}, uprightButtonSize));
                      };
                      for (size_t i = 0; i < entries.size(); ++i) {
                          const Entry& e = entries[i];
                          Button& b = PopupArt::MakeButton(panel, e.name, e.label,
                                                           UiRect::At({0.5f, 1}, {0, -top - rowH * static_cast<float>(i)}, {340, 62}),
                                                           e.top, e.bottom, 26);
                          b.gameObject().AddComponent<MenuButtonTransition>();
                          placeRow(b, i);
                          // A std::string makes the comparisons below compare the text and not the
                          // pointers. These names tie an entry to its action: an entry whose name
                          // matches none of them gets a button that does nothing.
                          const std::string name = e.name;
                          if (name == "MenuSettings") OpenInstead(b, &LobbyArt::SettingsWindow);
                          if (name == "MenuAbout") OpenInstead(b, &LobbyArt::AboutWindow);
                          if (name == "MenuRate") {
                              RateUsButton& rate = b.gameObject().AddComponent<RateUsButton>();
                              Ref<RateUsButton> r(rate);
                              b.onClick.Add([r] {
                                  if (RateUsButton* x = r.Get()) x->Click();
                              });
                          }
                          if (name == "MenuSupport") {
                              SupportButton& support = b.gameObject().AddComponent<SupportButton>();
                              Ref<SupportButton> r(support);
                              b.onClick.Add([r] {
                                  if (SupportButton* x = r.Get()) x->Click();
                              });
                          }
                          if (name == "MenuConnect") {
                              FaceBookGUIController& login = b.gameObject().AddComponent<FaceBookGUIController>();
                              // The login component gets the button's own label, so that it can
                              // change the wording.
                              if (GameObject* label = b.gameObject().FindChild("Label"))
                                  if (UiText* text = label->GetComponent<UiText>()) login.loginText = Ref<UiText>(*text);
                              Ref<FaceBookGUIController> r(login);
                              b.onClick.Add([r] {
                                  if (FaceBookGUIController* x = r.Get()) x->FaceBook_Click();
                              });
                          }
                          if (name == "MenuLobby") {
                              // The click has two handlers, one that closes the menu and one that
                              // runs the caller's action. The action cannot be empty here, since
                              // the entry exists only when it is set.
                              CloseOwnWindow(b);
                              b.onClick.Add(actions.lobby);
                          }
                          if (name == "MenuReset") {
                              CloseOwnWindow(b);
                              b.onClick.Add(actions.resetPlayer);
                          }
                      }
                      // Takes the row after the last entry, the extra one counted in rows.
                      placeRow(CloseButton(panel, "MenuClose",
                                           UiRect::At({0.5f, 1}, {0, -top - rowH * static_cast<float>(entries.size())}, buttonSize)),
                               entries.size());
                      MainMenuController& window = root.AddComponent<MainMenuController>();
                      window.description = "menu";
                  }};
}

Prefab LobbyArt::SettingsWindow() {
    return Prefab{"SettingsWindow", [](GameObject& root) {
                      GameObject& panel = WindowFrame(root, "SETTINGS", {620, 460});
                      // Makes one switch button and gives its behavior both wordings and the label
                      // to write them in. The label starts with the "on" text whatever the setting
                      // is.
                      auto switchButton = [&](const char* name, SoundMusic which, const char* on, const char* off, float x) {
                          Button& b = PopupArt::MakeButton(panel, name, on, UiRect::At({0.5f, 1}, {x, -100}, {250, 66}),
                                                           kBlueTop, kBlueBottom, 26);
                          GUIMusicSoundButtonBehavior& behavior = b.gameObject().AddComponent<GUIMusicSoundButtonBehavior>();
                          behavior.soundOrMusic = which;
                          behavior.textOn = on;
                          behavior.textOff = off;
                          if (GameObject* label = b.gameObject().FindChild("Label"))
                              if (UiText* text = label->GetComponent<UiText>()) behavior.textOnOff = Ref<UiText>(*text);
                      };
                      // At 135 either side of the centre and 250 wide, the two buttons leave a gap
                      // of 20.
                      switchButton("SettingsMusic", SoundMusic::Music, "MUSIC: ON", "MUSIC: OFF", -135);
                      switchButton("SettingsSound", SoundMusic::Sound, "SOUND: ON", "SOUND: OFF", 135);

                      UiText& caption = UiFactory::CreateText(panel, "VolumeCaption", UiRect::At({0.5f, 1}, {0, -192}, {400, 36}),
                                                              "VOLUME", 26, Color::FromHex(0xF2F5FF));
                      caption.bold = true;
                      // Added before the volume controls, because the loop below stores the
                      // segments in it and the minus and plus handlers refer to it.
                      SettingsMenuController& window = root.AddComponent<SettingsMenuController>();
                      window.description = "settings";
                      Button& minus = PopupArt::MakeButton(panel, "VolumeMinus", "-", UiRect::At({0.5f, 1}, {-240, -236}, {70, 62}),
                                                           kGreyTop, kGreyBottom, 36);
                      Button& plus = PopupArt::MakeButton(panel, "VolumePlus", "+", UiRect::At({0.5f, 1}, {240, -236}, {70, 62}),
                                                          kGreyTop, kGreyBottom, 36);
                      RectTransform& bar = UiFactory::CreateRect(panel, "VolumeBar", UiRect::At({0.5f, 1}, {0, -240}, {360, 54}));
                      UiFactory::CreatePanel(bar.gameObject(), "Trough", UiRect::Fill(), Color::FromHex(0x0B1030), 12);
                      // Ten steps from left to right, lowest first: heights grow from 16 to 43
                      // inside the bar's 54. Each segment is 29 wide with a pitch of 34.6, so 5.6
                      // stays free between neighbours.
                      for (int i = 0; i < 10; ++i) {
                          const float x = 8 + static_cast<float>(i) * 34.6f;
                          // Dividing by 9 and not 10 makes the last segment reach the full gold,
                          // and the float divisor keeps the fraction.
                          UiImage& segment = UiFactory::CreatePanel(bar.gameObject(), "Segment" + std::to_string(i + 1),
                                                                    UiRect::At({0, 0.5f}, {x, 0}, {29, 16 + 3.0f * static_cast<float>(i)}),
                                                                    Mix(Color::FromHex(0x3CC86E), Color::FromHex(0xFFD54A), i / 9.0f), 6);
                          window.volume.emplace_back(segment);
                      }
                      // The bar follows the sound player's volume whatever sets it.
                      ProgressBarSlider& barSlider = bar.gameObject().AddComponent<ProgressBarSlider>();
                      // Must follow the loop, so that the slider gets all ten segments, in the
                      // same order as the window's list.
                      barSlider.full = window.volume;
                      bar.gameObject().AddComponent<VolumeController>().barSlider = Ref<ProgressBarSlider>(barSlider);
                      Ref<SettingsMenuController> w(window);
                      minus.onClick.Add([w] {
                          if (auto* s = w.Get()) s->SoundMinusButton_Click();
                      });
                      plus.onClick.Add([w] {
                          if (auto* s = w.Get()) s->SoundPlusButton_Click();
                      });
                      CloseButton(panel, "SettingsClose", UiRect::At({0.5f, 0}, {0, 30}, {220, 66}));
                  }};
}

Prefab LobbyArt::AboutWindow() {
    // The text is fixed, so this window needs only the frame, a close button and its controller.
    return Prefab{"AboutWindow", [](GameObject& root) {
                      GameObject& panel = WindowFrame(root, "VEXO SLOTS", {640, 420});
                      UiText& text = UiFactory::CreateText(
                          panel, "AboutText", UiRect::At({0.5f, 1}, {0, -96}, {560, 200}),
                          "Version 1.0\n\nSpin the reels, collect the daily reward and level up to open new "
                          "machines.\nPlayed for fun with game coins only: nothing here can be won or "
                          "paid out.",
                          24, Color::FromHex(0xF2F5FF), TextAnchor::UpperCenter);
                      text.shadow = true;
                      CloseButton(panel, "AboutClose", UiRect::At({0.5f, 0}, {0, 30}, {220, 66}));
                      AboutPopUp& window = root.AddComponent<AboutPopUp>();
                      window.description = "about";
                  }};
}

Prefab LobbyArt::LevelProgressWindow() {
    return Prefab{"LevelProgressWindow", [](GameObject& root) {
                      GameObject& panel = WindowFrame(root, "LEVEL PROGRESS", {520, 340});
                      LevelXP_PU& window = root.AddComponent<LevelXP_PU>();
                      window.description = "level progress";
                      // The frame's caption serves as the controller's XPText. If no child of that
                      // name were found, XPText would simply stay unset.
                      if (GameObject* caption = panel.FindChild("Caption"))
                          if (UiText* text = caption->GetComponent<UiText>()) window.XPText = Ref<UiText>(*text);
                      // The figure ends a little right of centre and its percent sign follows it, so
                      // "05.5" and "99.9" both read as one number.
                      UiText& value = PopupArt::MakeAmount(panel, "XPValue", UiRect::At({0.5f, 1}, {-40, -92}, {240, 90}),
                                                           72, kGold, TextAnchor::MiddleRight);
                      window.XPValue = Ref<UiText>(value);
                      UiText& percent = UiFactory::CreateText(panel, "XPPercent", UiRect::At({0.5f, 1}, {110, -104}, {60, 70}),
                                                              "%", 48, kGold, TextAnchor::MiddleLeft);
                      percent.bold = true;
                      UiText& hint = UiFactory::CreateText(panel, "XPHint", UiRect::At({0.5f, 1}, {0, -190}, {460, 36}),
                                                           "of the way to the next level", 24, Color::FromHex(0xF2F5FF));
                      hint.shadow = true;
                      CloseButton(panel, "LevelProgressClose", UiRect::At({0.5f, 0}, {0, 28}, {220, 66}));
                  }};
}

Prefab LobbyArt::LoadingWindow() {
    return Prefab{"LoadingWindow", [](GameObject& root) {
                      GameObject& panel = WindowFrame(root, "LOADING", {560, 220});
                      // The bar starts empty, and the slider added below is given this fill image
                      // to drive.
                      UiImage& fill = UiFactory::CreateProgressBar(panel, UiRect::At({0.5f, 0}, {0, 52}, {460, 40}), 0,
                                                                   Color::FromHex(0xFFC933));
                      fill.gameObject().SetName("LoadingBar");
                      SimpleSlider& slider = fill.gameObject().AddComponent<SimpleSlider>();
                      slider.fillImage = Ref<UiImage>(fill);
                      ScreenPU& window = root.AddComponent<ScreenPU>();
                      window.description = "loading";
                      // With no close button and Escape turned off, the player has no control here
                      // to dismiss the window; the code that shows it has to close it.
                      window.closeOnEscape = false;
                      window.playOpen = false;
                  }};
}

} // namespace Vexo
