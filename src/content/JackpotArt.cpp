/*
 * Builds the jackpot boards of a machine, the effect of a won jackpot and its message window.
 * Board creates the parts once as named children with no size or place, and LayBoard then finds
 * them by those names and gives them sprites, positions and font sizes, so it must run at least
 * once after Board and may run again with another size. The names are therefore shared between the
 * two: a part renamed in one and not the other is silently left unplaced. What the win lights up
 * or plays, such as the halo, the lamps and the fountains, is handed to the JackPotController,
 * while Effect and MessageWindow return prefabs whose contents are built when their builder runs.
 */
#include "content/JackpotArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/EffectsArt.h"
#include "content/PanelArt.h"
#include "content/PopupArt.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/MadeOnce.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiText.h"
#include "player/SlotSoundController.h"
#include "shell/WarningMessController.h"
#include "wins/CoinProcAnim.h"
#include "wins/JackPotController.h"
#include "wins/JackPotWin.h"
#include "wins/LampsController.h"

namespace Vexo {

namespace {

constexpr float kPpu = 72.0f;       // the machine camera's pixels per unit at 720 lines
constexpr float kLampSize = 0.2f;
// A wished distance, not an exact one: RimCount rounds to whole bulbs, so a rim of 10 units gets
// 28 bulbs about 0.357 apart.
constexpr float kLampSpacing = 0.36f;
constexpr float kLampInset = 0.17f; // from the plate's edge to the bulbs' centres
constexpr float kHalo = 0.45f;      // how far the lit halo reaches past the plate
constexpr float kTallBoard = 2.6f;  // a board at least this tall has room for its caption

// Sorting orders of a board's pieces, all in the default layer next to the reel frame.
constexpr int kHaloOrder = 1, kPlateOrder = 2, kLampOrder = 3, kTextOrder = 60;

// Here k is the share of brightness kept, so 0.16 is nearly black; alpha is left as it was.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// The opposite sense to Darker: k is the share of white mixed in, so 0 changes nothing and 1 is
// pure white.
Color Lighter(Color c, float k) { return Color::Lerp(c, Color::White(), k); }

// A soft glow in the shape of the plate, a little larger than it.
SpritePtr HaloSprite(Vector2 size, Color color) {
    // The image covers the plate plus kHalo on both sides, so a plate 3 units wide gives (3 + 0.9)
    // * 72 = 280.8, rounded to 281 pixels. The floor of 8 keeps a tiny or zero size from making an
    // empty image.
    const int w = std::max(8, static_cast<int>(std::lround((size.x + 2 * kHalo) * kPpu)));
    const int h = std::max(8, static_cast<int>(std::lround((size.y + 2 * kHalo) * kPpu)));
    // The filled shape starts 19.44 pixels inside the image, which is still about 13 pixels
    // outside the plate; the empty border is left for the blur to fade into.
    const float pad = kHalo * kPpu * 0.6f;
    Image image(w, h);
    ImageDraw::FillRoundedRect(image, {pad, pad, w - 2 * pad, h - 2 * pad}, 0.35f * kPpu, color.WithAlpha(0.95f));
    // Truncates 14.58 to 14 pixels, less than the border left by pad. Raising this factor above
    // the one in pad risks a glow that is cut off at the image's edge.
    const int blur = static_cast<int>(kHalo * kPpu * 0.45f);
    return Sprite::FromImage(image.Blurred(blur, blur), "jackpot halo", kPpu);
}

// How many bulbs go round a w × h rectangle.
int RimCount(float w, float h) { return std::max(4, static_cast<int>(std::lround(2 * (w + h) / kLampSpacing))); }

// n bulb positions round a w × h rectangle, evenly by distance, clockwise from the top-left corner.
std::vector<Vector3> RimPoints(float w, float h, int n) {
    // Each bulb's distance along the rim is turned into a side and an offset on it. For w = 3, h =
    // 2 and n = 4 the distances are 0, 2.5, 5 and 7.5, which give (-1.5, 1), (1, 1), (1.5, -1) and
    // (-1, -1). With n = 0 the result is empty and the division is never reached.
    const float perimeter = 2 * (w + h);
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i) {
        float d = perimeter * static_cast<float>(i) / static_cast<float>(n);
        if (d < w) {
            // The conditions that follow subtract the side just passed as they are tested, so each
            // branch sees the distance left on its own side. The branches can't be reordered
            // without changing the result.
            points.push_back({-w / 2 + d, h / 2, 0});
        } else if ((d -= w) < h) {
            points.push_back({w / 2, h / 2 - d, 0});
        } else if ((d -= h) < w) {
            points.push_back({w / 2 - d, -h / 2, 0});
        } else {
            d -= w;
            points.push_back({-w / 2, -h / 2 + d, 0});
        }
    }
    return points;
}

// `count` bulbs, all at the board's centre until the board is laid out.
LampsController& RimLamps(GameObject& board, int count, Color color) {
    GameObject& row = GameObject::Create("JackpotLamps", &board);
    // One dark sprite is shared by all the bulbs of a board, and the lit one is set once on the
    // controller.
    const SpritePtr dark = EffectsArt::Lamp(kLampSize, color);
    for (int k = 1; k <= count; ++k)
        GameObject::Create("Lamp_" + std::to_string(k), &row).AddComponent<SpriteRenderer>(dark).sortingOrder = kLampOrder;
    LampsController& lamps = row.AddComponent<LampsController>();
    lamps.lampOn = EffectsArt::LampLit(kLampSize, Lighter(color, 0.35f));
    // Dark until the jackpot is won, and dark again once its show is over.
    lamps.lampFlash = LampsFlash::NoneDisabled;
    // Both the current and the former flash are set, so that going back to the former one also
    // leaves the bulbs dark.
    lamps.lampFlashOld = LampsFlash::NoneDisabled;
    return lamps;
}

// Only the fixed looks are set here. LayBoard later moves the label and, for some labels, changes
// the font size and sets a largest width.
TextRenderer& Label(GameObject& parent, const std::string& name, Vector3 at, const std::string& text, float size,
                    Color color) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(at);
    TextRenderer& label = object.AddComponent<TextRenderer>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.sortingOrder = kTextOrder;
    return label;
}

// The symbol's picture, placed by PlacePicture.
void Picture(GameObject& parent, const std::string& name, const SpritePtr& sprite) {
    // A sprite without height is refused here because PlacePicture divides by that height. No
    // child is made then, and LayBoard lays the board out as one without a symbol.
    if (!sprite || sprite->size().y <= 0) return;
    GameObject& object = GameObject::Create(name, &parent);
    object.AddComponent<SpriteRenderer>(sprite).sortingOrder = kTextOrder - 1;
}

// A picture at `at`, `size` units tall; none when size is 0.
void PlacePicture(GameObject& board, const std::string& name, Vector3 at, float size) {
    GameObject* object = board.FindChild(name);
    // A board whose rule has no symbol has no such child, so a missing picture is an ordinary case
    // and not an error.
    const SpriteRenderer* picture = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    if (!picture || !picture->sprite) return;
    object->SetActive(size > 0);
    // One factor for both axes keeps the picture's proportions: a sprite 1.25 units tall shown at
    // 0.5 is scaled by 0.4, whatever its width.
    const float k = size / picture->sprite->size().y;
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({k, k, 1});
}

// A part that the board doesn't have is skipped, so the caller needn't know which parts were made.
void Place(GameObject& board, const std::string& name, Vector3 at) {
    if (GameObject* part = board.FindChild(name)) part->transform().SetLocalPosition(at);
}

TextRenderer* LabelOf(GameObject& board, const std::string& name) {
    GameObject* part = board.FindChild(name);
    return part ? part->GetComponent<TextRenderer>() : nullptr;
}

} // namespace

// The lamps, texts, plate, halo and window all take their tints from this one colour, so a change
// here recolours the whole jackpot. Other types get white.
Color JackpotArt::ColorOf(JackPotType type) {
    switch (type) {
    case JackPotType::Mini: return Color::FromHex(0x3FE0B0);
    case JackPotType::Maxi: return Color::FromHex(0xFF9A3C);
    case JackPotType::Mega: return Color::FromHex(0xFFD54A);
    default: return Color::White();
    }
}

// Also the start of the names of the board object and the effect prefab; for other types it is
// empty, which leaves those names without a prefix.
std::string JackpotArt::TitleOf(JackPotType type) {
    switch (type) {
    case JackPotType::Mini: return "MINI";
    case JackPotType::Maxi: return "MAXI";
    case JackPotType::Mega: return "MEGA";
    default: return "";
    }
}

JackPotController& JackpotArt::Board(GameObject& parent, JackPotType type, const Rule& rule, Vector2 largest) {
    const Color color = ColorOf(type);
    GameObject& board = GameObject::Create(TitleOf(type) + "JackPotBoard", &parent);
    JackPotController& controller = board.AddComponent<JackPotController>();

    SpriteRenderer& halo = GameObject::Create("JackpotHalo", &board).AddComponent<SpriteRenderer>();
    halo.sortingOrder = kHaloOrder;
    // The halo's renderer starts disabled and is listed in winRenderers, through which the
    // controller can reach it. Its sprite is still missing here, as it depends on the size given
    // to LayBoard.
    halo.SetEnabled(false);
    controller.winRenderers.emplace_back(halo);
    GameObject::Create("JackpotPlate", &board).AddComponent<SpriteRenderer>().sortingOrder = kPlateOrder;
    // Bulbs are only created here, never in LayBoard, so `largest` must be the biggest size the
    // board will be laid at. A larger one would still work, but with its bulbs further apart.
    controller.lamps.emplace_back(
        RimLamps(board, RimCount(largest.x - 2 * kLampInset, largest.y - 2 * kLampInset), color));

    Label(board, "JackpotCaption", {}, "JACKPOT", 0.2f, Lighter(color, 0.55f));
    controller.jackPotTitle = TextLabel(Label(board, "JackpotTitle", {}, TitleOf(type), 0.52f, color));
    // The amount starts as an empty text, and the controller keeps a label on it so that it can be
    // written later.
    controller.jackPotAmount = TextLabel(Label(board, "JackpotAmount", {}, "", 0.32f, Color::White()));
    if (rule.symbol) {
        // The pivot puts the right end of the text at its position, so "3 ×" and "10 ×" both end
        // at the same distance from the symbol beside them.
        Label(board, "JackpotRule", {}, std::to_string(rule.count) + " ×", 0.3f, Lighter(color, 0.6f)).pivot = {1, 0.5f};
        // Two pictures of the same symbol: the small one stands beside the count, the large one in
        // the middle of a tall board. LayBoard hides the large one where there is no room.
        Picture(board, "JackpotSymbol", rule.symbol);
        Picture(board, "JackpotSymbolLarge", rule.symbol);
    } else {
        Label(board, "JackpotRule", {}, "ANY " + std::to_string(rule.count) + " ALIKE", 0.24f, Lighter(color, 0.6f));
    }

    // Coins rise from the board's foot and fall away over the machine.
    for (float side : {-1.0f, 1.0f}) {
        CoinProcAnim& fountain =
            EffectsArt::CoinFountain(board, side < 0 ? "FountainLeft" : "FountainRight", {}, 0.36f);
        fountain.coinsCount = 10;
        // The x values come out as -2.4 and 1.2 for the left fountain and -1.2 and 2.4 for the
        // right one, so the two mirror each other and overlap in the middle.
        fountain.V01 = {side * 0.6f - 1.8f, 5.0f, 0};
        fountain.V02 = {side * 0.6f + 1.8f, 8.5f, 0};
        controller.coinsFountains.emplace_back(fountain);
    }
    return controller;
}

// Nothing is created or removed here except sprites, so a board can be laid again while its win is
// showing. Every value that depends on the size is set anew for both the low and the tall shape,
// since the board may have had the other one before.
void JackpotArt::LayBoard(JackPotController& controller, JackPotType type, Vector3 localPosition, Vector2 size) {
    const Color color = ColorOf(type);
    GameObject& board = controller.gameObject();
    board.transform().SetLocalPosition(localPosition);
    // HaloSprite paints and blurs a new image on each call, so this belongs to a change of layout
    // and not to every frame.
    if (GameObject* halo = board.FindChild("JackpotHalo")) halo->GetComponent<SpriteRenderer>()->sprite = HaloSprite(size, color);
    if (GameObject* plate = board.FindChild("JackpotPlate"))
        plate->GetComponent<SpriteRenderer>()->sprite =
            PanelArt::Plate(size.x, size.y, Darker(color, 0.16f).WithAlpha(0.96f), color, 0.06f, 0.28f);

    // As many bulbs as the rim has room for; the rest wait dark for a larger board.
    if (GameObject* row = board.FindChild("JackpotLamps")) {
        const std::vector<GameObject*> lamps = row->children();
        const float w = size.x - 2 * kLampInset, h = size.y - 2 * kLampInset;
        // With 40 bulbs made and a rim that needs 28, the first 28 are spread over the whole rim
        // and the other 12 are switched off. The count is settled before RimPoints so that the
        // spacing stays even when there are fewer bulbs than the rim would take.
        const int shown = std::min(static_cast<int>(lamps.size()), RimCount(w, h));
        const std::vector<Vector3> points = RimPoints(w, h, shown);
        for (size_t i = 0; i < lamps.size(); ++i) {
            const bool on = i < points.size();
            lamps[i]->SetActive(on);
            if (on) lamps[i]->transform().SetLocalPosition(points[i]);
        }
    }

    const float top = size.y / 2, bottom = -size.y / 2;
    // Inside the bulbs: the largest amount shrinks to fit rather than running over them.
    const float textWidth = size.x - 2 * (kLampInset + 0.25f);
    // Everything below is measured from the board's centre with y upwards, and this one flag picks
    // between two sets of distances.
    const bool low = size.y < kTallBoard;
    TextRenderer* caption = LabelOf(board, "JackpotCaption");
    TextRenderer* title = LabelOf(board, "JackpotTitle");
    TextRenderer* amount = LabelOf(board, "JackpotAmount");
    TextRenderer* rule = LabelOf(board, "JackpotRule");
    // LayBoard isn't given the rule, so the presence of the small picture tells which kind of rule
    // text Board made.
    const bool withSymbol = board.FindChild("JackpotSymbol") != nullptr;
    // A low board (a row of them over an upright machine) drops its caption and sets its lines closer.
    if (caption) caption->gameObject().SetActive(!low);
    Place(board, "JackpotCaption", {0, top - 0.5f, 0});
    if (title) {
        title->fontSize = low ? 0.42f : 0.52f;
        title->maxWidth = textWidth;
    }
    // On a low board the title moves up into the hidden caption's place. A board 2 units tall gets
    // its title at 0.5, its amount at 0.02 and its rule at -0.55.
    Place(board, "JackpotTitle", {0, top - (low ? 0.5f : 0.86f), 0});
    if (amount) {
        amount->fontSize = low ? 0.34f : 0.32f;
        amount->maxWidth = textWidth;
    }
    Place(board, "JackpotAmount", {0, top - (low ? 0.98f : 1.45f), 0});

    // How it is won, at the foot; a tall board also shows the symbol large in its middle.
    const float ruleY = bottom + (low ? 0.45f : 0.55f);
    if (withSymbol) {
        if (rule) rule->fontSize = low ? 0.26f : 0.3f;
        Place(board, "JackpotRule", {low ? 0.1f : 0.12f, ruleY, 0});
        // The count ends at x = 0.12 and a square symbol 0.5 wide, centred at 0.42, starts at
        // 0.17. The low layout keeps a similar gap, so the text and picture positions should be
        // changed together.
        PlacePicture(board, "JackpotSymbol", {low ? 0.36f : 0.42f, ruleY, 0}, low ? 0.36f : 0.5f);
        // The free height between the amount and the rule line, which on a tall board is its
        // height minus 2.75. At 5 units tall that is 2.25, so the picture gets the largest size of
        // 2.2; at 3.95 or less the room is at most 1.2 and the picture is hidden.
        const float room = (top - 1.8f) - (ruleY + 0.4f);
        PlacePicture(board, "JackpotSymbolLarge", {0, (top - 1.8f + ruleY + 0.4f) / 2, 0},
                     !low && room > 1.2f ? std::min(room, 2.2f) : 0.0f);
    } else {
        if (rule) rule->maxWidth = textWidth;
        Place(board, "JackpotRule", {0, ruleY, 0});
    }
    for (float side : {-1.0f, 1.0f})
        Place(board, side < 0 ? "FountainLeft" : "FountainRight", {side * size.x * 0.28f, bottom + 0.35f, 0});
}

// The clip is captured by value because the builder runs after this function has returned.
Prefab JackpotArt::Effect(JackPotType type, AudioClipPtr coinsClip) {
    return Prefab{TitleOf(type) + "JackPotWin", [coinsClip](GameObject& root) {
                      JackPotWin& win = root.AddComponent<JackPotWin>();
                      win.coinsClip = coinsClip;
                      win.playClip = [](const AudioClipPtr& clip, float delay) {
                          // The sound controller is looked up when a clip is played, not when the
                          // effect is made, and without one the clip is skipped. Note that
                          // PlayClip takes the delay first.
                          if (SlotSoundController* sound = SlotSoundController::Instance()) sound->PlayClip(delay, clip);
                      };
                  }};
}

Prefab JackpotArt::MessageWindow(JackPotType type) {
    // Taken out here so that the builder captures a plain colour and needs nothing from this call
    // later.
    const Color color = ColorOf(type);
    return Prefab{"JackpotWindow", [color](GameObject& root) {
                      PopupArt::MakeWindowRoot(root);
                      // A light dim, so the board and its coins still show beside the window.
                      UiImage& background = UiFactory::CreateBlocker(root, Color(0.02f, 0.0f, 0.06f, 0.3f));
                      background.gameObject().SetName("Background");

                      RectTransform& panelRoot = UiFactory::CreateRect(root, "Panel", UiRect::Centered({600, 330}, {0, 20}));
                      GameObject& panel = panelRoot.gameObject();
                      UiImage& body = PopupArt::MakeSliced(panel, "Body", UiRect::Fill(), PopupArt::PanelSprite());
                      body.raycastTarget = true;

                      UiText& caption = UiFactory::CreateText(panel, "Caption", UiRect::At({0.5f, 1}, {0, -22}, {560, 84}),
                                                              "", 58, color);
                      caption.alignment = TextAnchor::MiddleCenter;
                      caption.bold = true;
                      caption.wrap = false;
                      // Wrapping is off and best fit is on, so a long caption shrinks within its
                      // 560 by 84 box and stays on one line. The amount below is set up the same
                      // way.
                      caption.bestFit = true;
                      caption.outline = true;
                      // Darker keeps the alpha it is given, so it is set to 1 to make the outline
                      // opaque whatever the jackpot's colour.
                      caption.outlineColor = Darker(color, 0.3f).WithAlpha(1);
                      caption.outlineWidth = 3;
                      caption.shadow = true;
                      caption.shadowOffset = {0, -4};

                      UiText& amount = UiFactory::CreateText(panel, "Message", UiRect::Centered({540, 80}, {0, 0}), "", 64,
                                                             Color::White());
                      amount.bold = true;
                      amount.wrap = false;
                      amount.bestFit = true;
                      amount.alignment = TextAnchor::MiddleCenter;
                      amount.shadow = true;
                      amount.shadowOffset = {0, -3};

                      Button& yes = PopupArt::MakeButton(panel, "Yes", "COLLECT", UiRect::At({0.5f, 0}, {0, 28}, {230, 70}),
                                                         Color::FromHex(0x6BEA8A), Color::FromHex(0x1E9A48), 30);

                      // The texts are created empty and reach the window controller as references,
                      // together with the button, so it needs no search by name.
                      WarningMessController& window = root.AddComponent<WarningMessController>();
                      window.description = "jackpot";
                      window.caption = Ref<UiText>(caption);
                      window.message = Ref<UiText>(amount);
                      window.yesButton = Ref<Button>(yes);
                      PopupArt::AddPopAnimator(root, background.rectTransform(), panelRoot, 0.3f, 0.2f);
                  }};
}

} // namespace Vexo
