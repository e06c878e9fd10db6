/*
 * Builds the pay table window from the slot machine that is running at the moment the template is
 * instantiated. The machine's pay tables become a sorted list of cards, the cards are placed on
 * pages of a grid, and pages with empty grids for the pay lines follow. Every page is appended to
 * the controller's tabs, and that order is the order of browsing and of the dots. Sizes come from
 * ShapeNow, read while the window is being built, so an open window keeps the shape of the screen
 * it opened on.
 */
#include "content/PayTableWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "content/PopupArt.h"
#include "core/PayLine.h"
#include "shell/PayLineHelper.h"
#include "shell/PayTableController.h"
#include "shell/PayTableIcon.h"
#include "core/ScatterPay.h"
#include "core/SlotController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/ImageDraw.h"
#include "platform/MadeOnce.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/ButtonClickSound.h"
#include "shell/GuiFader_v2.h"
#include "wins/LineBehavior.h"

namespace Vexo {

namespace {

// ---- Palette
constexpr Color kGold = Color::FromHex(0xFFD54A);
constexpr Color kTitle = Color::FromHex(0xFFE07A);
constexpr Color kHeading = Color::FromHex(0xBFD0FF);
constexpr Color kText = Color::FromHex(0xF4F6FF);
constexpr Color kNote = Color::FromHex(0xAFC0EE);
constexpr Color kSpins = Color::FromHex(0x7CF29A);
// Translucent, so the machine stays faintly visible behind the window.
constexpr Color kDim{0.02f, 0.02f, 0.08f, 0.72f};
// The dots use the white pill sprite, so this colour and kGold tint it directly.
constexpr Color kDotOff{1, 1, 1, 0.28f};

// ---- Geometry of the panel (canvas pixels)
constexpr Vector2 kSidewaysPanel{1200, 690};
constexpr float kPagesTop = 78;    // below the title
constexpr float kPagesBottom = 88; // above the navigation row
constexpr float kUprightPagesBottom = 106, kUprightPagesTop = 100; // clear of its larger buttons upright
constexpr float kPagesSide = 40;
constexpr float kHeadingHeight = 36;
constexpr float kNoteHeight = 34;
// Upright the window is as wide as the screen allows and tall, with fewer columns.
constexpr float kUprightMargin = 12, kUprightMaxHeight = 1150, kUprightRoomAboveBelow = 130;

// The panel and its columns for the screen the window opens on.
struct PanelShape {
    // ShapeNow fills these members by position, so their order matters: swapping pagesBottom and
    // pagesTop would compile and silently exchange the two margins. The defaults describe the
    // sideways window.
    Vector2 panel;
    int symbolColumns = PayTableWindow::kSymbolColumns;
    int lineColumns = PayTableWindow::kLineColumns;
    float pagesBottom = kPagesBottom, pagesTop = kPagesTop;
    // Upright its buttons are a thumb's size, the close button inside the corner.
    Vector2 button{70, 70};
    Vector2 closeButton{68, 68};
    // The shape is recognised by its bottom margin, 106 upright against 88 sideways. If the two
    // constants were ever made equal, this would answer false for every shape.
    bool Upright() const { return pagesBottom != kPagesBottom; }
    float PagesWidth() const { return panel.x - 2 * kPagesSide; }
    // What a page has left below its heading. Sideways that is 690 - 78 - 88 - 36 = 488; the foot
    // note of the symbol pages still comes out of it.
    float ContentHeight() const { return panel.y - pagesTop - pagesBottom - kHeadingHeight; }
};

PanelShape ShapeNow() {
    if (!Screen::portrait()) return {kSidewaysPanel};
    // On a canvas of 720 by 1280 the height is the smaller of 1150 and 1280 - 260, so 1020. The
    // width is 720 - 24 = 696, which leaves 616 for the pages and 1020 - 100 - 106 - 36 = 778 for
    // their content.
    const float height = std::min(kUprightMaxHeight, Screen::height() - 2 * kUprightRoomAboveBelow);
    return {{Screen::width() - 2 * kUprightMargin, height}, 2, 4, kUprightPagesBottom, kUprightPagesTop, {88, 88}, {88, 88}};
}

// ---- Small components of the window

// Places the active children of its object in a grid of equal cells, row by row from the top
// left, the whole block centred: the container the line pictures are put into.
class GridLayout final : public Component {
public:
    // These three are only starting values: LinePages sets them to fit the page.
    int columns = 5;
    Vector2 cellSize{200, 100};
    Vector2 spacing{16, 16};

    // Positions are offsets from the parent's centre with y growing upwards. Seven cells of 200 by
    // 100 in five columns with gaps of 16 make two rows in a block of 1064 by 216. The first cell
    // is centred at -432, 58 and the second row at y -58. A short last row starts at the left.
    void Apply() {
        std::vector<RectTransform*> cells;
        // Hidden children and those about to be destroyed are passed over, so they leave no hole
        // in the grid.
        for (GameObject* child : gameObject().children())
            if (child->activeSelf() && !child->IsDestroying()) cells.push_back(&RectTransform::Of(*child));
        if (cells.empty()) return;
        const int n = static_cast<int>(cells.size());
        // Fewer children than columns narrow the block, so a single cell stands in the middle. The
        // lower bound of 1 guards the divisions below against a column count of zero.
        const int cols = std::max(1, std::min(columns, n));
        const int rows = (n + cols - 1) / cols;
        const float width = cols * cellSize.x + (cols - 1) * spacing.x;
        const float height = rows * cellSize.y + (rows - 1) * spacing.y;
        for (int i = 0; i < n; ++i) {
            const int c = i % cols, r = i / cols;
            UiRect::Centered(cellSize, {-width / 2 + cellSize.x / 2 + c * (cellSize.x + spacing.x),
                                        height / 2 - cellSize.y / 2 - r * (cellSize.y + spacing.y)})
                .ApplyTo(*cells[static_cast<size_t>(i)]);
        }
    }

protected:
    void Start() override { Apply(); }
    // The grid is still empty when the window is built. Laying it out again each frame picks up
    // pictures that are added, hidden or removed later, without anyone having to call Apply.
    void LateUpdate() override { Apply(); }
};

// Lights the dot of the page the window shows.
class PageDots final : public Component {
public:
    Ref<PayTableController> window;
    // Entry k belongs to page k of the window's tabs, so dots must be added in the order of the
    // pages.
    std::vector<Ref<UiImage>> dots;

protected:
    // Lights the right dot at once instead of leaving all of them dim until the first update.
    void Start() override { LateUpdate(); }
    void LateUpdate() override {
        const PayTableController* w = window.Get();
        if (!w) return;
        for (size_t k = 0; k < dots.size(); ++k)
            if (UiImage* dot = dots[k].Get()) {
                // Each dot is set on every update, so the one left behind returns to its dim
                // colour and normal size without the previous page being remembered.
                const bool on = static_cast<int>(k) == w->currTabIndex;
                dot->color = on ? kGold : kDotOff;
                dot->transform().SetLocalScale(on ? Vector3{1.25f, 1.25f, 1} : Vector3{1, 1, 1});
            }
    }
};

// ---- Art

struct Sliced {
    // A sprite with the borders that keep its corners from stretching. Each border has to be at
    // least as wide as the corner drawn into the sprite, or the curve would be pulled out of shape
    // on a large image.
    SpritePtr sprite;
    UiBorder border;
};

// The plate behind a symbol or a line picture: a translucent deep blue with a light rim.
Sliced CardSprite() {
    // The window is built anew for each opening and its cards share this plate, so the picture is
    // drawn through MadeOnce under a name of its own rather than on every call.
    const SpritePtr sprite = MadeOnce<SpritePtr>("PayTableWindow CardSprite", [] {
        Image image(64, 64);
        ImageDraw::FillRoundedRect(image, {0, 0, 64, 64}, 18, Color::FromHex(0x7B8FE0).WithAlpha(0.55f));
        // Inset by 2 pixels with a radius 2 smaller, so the lighter shape beneath shows as an even
        // rim.
        ImageDraw::FillRoundedRect(image, {2, 2, 60, 60}, 16, Color::FromHex(0x24357E).WithAlpha(0.92f),
                                   Color::FromHex(0x141D52).WithAlpha(0.92f));
        ImageDraw::FillRoundedRect(image, {5, 4, 54, 14}, 10, Color(1, 1, 1, 0.10f), Color(1, 1, 1, 0.0f));
        return Sprite::FromImage(std::move(image), "pay card");
    });
    // The corner radius is 18, so a border of 22 holds the whole curve and the rim.
    return {sprite, {22, 22, 22, 22}};
}

// One cell of a line picture: a white rounded square with a soft top light, tinted by the line's colour.
Sliced CellSprite() {
    const SpritePtr sprite = MadeOnce<SpritePtr>("PayTableWindow CellSprite", [] {
        Image image(24, 24);
        // Almost white, because the line's colour is applied as a tint and a coloured base would
        // distort it.
        ImageDraw::FillRoundedRect(image, {0, 0, 24, 24}, 5, Color::White(), Color(0.80f, 0.80f, 0.84f, 1));
        ImageDraw::FillRoundedRect(image, {3, 2, 18, 7}, 3, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0.0f));
        return Sprite::FromImage(std::move(image), "line cell");
    });
    return {sprite, {8, 8, 8, 8}};
}

// A soft dark shape for the panel's drop shadow.
Sliced ShadowSprite() {
    const SpritePtr sprite = MadeOnce<SpritePtr>("PayTableWindow ShadowSprite", [] {
        Image image(160, 160);
        // The shape keeps 28 pixels clear on every side so that the blur can fade out inside the
        // image instead of being cut at its edge.
        ImageDraw::FillRoundedRect(image, {28, 28, 104, 104}, 30, Color(0, 0, 0, 0.7f));
        return Sprite::FromImage(image.Blurred(12, 12), "pay table shadow");
    });
    // The dark shape starts at 28 and its corner of 30 ends at 58, so 64 keeps the blurred corner
    // whole.
    return {sprite, {64, 64, 64, 64}};
}

// A pill for the WILD and SCATTER tags and the dots.
Sliced PillSprite() {
    const SpritePtr sprite = MadeOnce<SpritePtr>("PayTableWindow PillSprite", [] {
        Image image(40, 24);
        ImageDraw::FillRoundedRect(image, {0, 0, 40, 24}, 12, Color::White());
        return Sprite::FromImage(std::move(image), "pill");
    });
    // The borders of 12 above and below take up the full height of 24, and the radius is 12 too.
    // Stretched sideways, the pill keeps its round ends.
    return {sprite, {12, 12, 12, 12}};
}

// A round glossy button body.
SpritePtr RoundButtonSprite(Color top, Color bottom) {
    // Painted from the back: a shadow, a dark disc 3 pixels higher, then the coloured face. The
    // face is an 86-pixel square with a radius of 43, so a circle, centred on the dark disc and 3
    // pixels smaller in radius, which leaves a dark ring around it.
    Image image(96, 96);
    ImageDraw::FillCircle(image, {48, 50}, 46, Color(0, 0, 0, 0.35f));
    ImageDraw::FillCircle(image, {48, 47}, 46, Color::FromHex(0x0B1030));
    ImageDraw::FillRoundedRect(image, {5, 4, 86, 86}, 43, top, bottom);
    ImageDraw::FillRoundedRect(image, {18, 9, 60, 30}, 15, Color(1, 1, 1, 0.42f), Color(1, 1, 1, 0.04f));
    return Sprite::FromImage(std::move(image), "round button");
}

// A white chevron pointing left (or right).
SpritePtr ChevronSprite(bool right) {
    Image image(64, 64);
    // x0 is the open end of the two strokes and x1 the point where they meet. The left values
    // mirror the right ones in the 64-pixel image: 24 becomes 40 and 42 becomes 22.
    const float x0 = right ? 24.0f : 40.0f, x1 = right ? 42.0f : 22.0f;
    ImageDraw::DrawLine(image, {x0, 14}, {x1, 32}, 9, Color::White());
    ImageDraw::DrawLine(image, {x1, 32}, {x0, 50}, 9, Color::White());
    return Sprite::FromImage(std::move(image), right ? "chevron right" : "chevron left");
}

SpritePtr CrossSprite() {
    Image image(64, 64);
    ImageDraw::DrawLine(image, {18, 18}, {46, 46}, 9, Color::White());
    ImageDraw::DrawLine(image, {46, 18}, {18, 46}, 9, Color::White());
    return Sprite::FromImage(std::move(image), "cross");
}

// Sprite and border travel together here, so a caller cannot give an image the border of another
// picture.
UiImage& SlicedImage(GameObject& parent, const std::string& name, const UiRect& rect, const Sliced& art,
                     Color color = Color::White()) {
    UiImage& image = UiFactory::CreateImage(parent, name, rect, color, art.sprite);
    image.type = UiImage::Type::Sliced;
    image.border = art.border;
    return image;
}

// Text of one line that shrinks to fit its box, so long names and large pays stay inside their
// cards. Callers that want several lines have to turn wrap on afterwards.
UiText& Label(GameObject& parent, const std::string& name, const UiRect& rect, const std::string& text, int size,
              Color color, TextAnchor alignment, bool bold = false) {
    UiText& label = UiFactory::CreateText(parent, name, rect, text, size, color, alignment);
    label.bold = bold;
    label.wrap = false;
    label.bestFit = true;
    // The smallest size must not exceed the asked one: 27 may shrink to 14, while a label asked
    // for at 12 stays at 12.
    label.minFontSize = std::min(size, 14);
    return label;
}

// A round button with a glyph, the common click sound and `onClick`.
Button& RoundButton(GameObject& parent, const std::string& name, const UiRect& rect, SpritePtr body,
                    SpritePtr glyph, std::function<void()> onClick) {
    UiImage& image = UiFactory::CreateImage(parent, name, rect, Color::White(), std::move(body));
    image.preserveAspect = true;
    GameObject& go = image.gameObject();
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = Ref<UiGraphic>(image);
    // Windows switch their controls off only while they animate: no grey flash.
    button.colors.disabledColor = button.colors.normalColor;
    // The glyph is inset by 22 percent of the button's width: 15.4 on a button of 70, leaving a
    // glyph of 39.2. The width is read from sizeDelta, so the rectangle has to carry a real size,
    // not stretch with its parent.
    UiImage& mark = UiFactory::CreateImage(go, "Glyph", UiRect::Fill(rect.sizeDelta.x * 0.22f), Color::White(),
                                           std::move(glyph));
    // The glyph covers the middle of the button, so it must let taps through to the button's own
    // image.
    mark.raycastTarget = false;
    mark.preserveAspect = true;
    go.AddComponent<ButtonClickSound>();
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

std::string Upper(std::string s) {
    // Goes through unsigned char because std::toupper is undefined for negative values, which a
    // plain char holds for bytes above 127 on some platforms.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// ---- What the symbol pages show

struct CardSpec {
    // SymbolPages chooses between the two kinds of card by this sign, so a card with a symbol must
    // have an id of 0 or more.
    int iconId = -1; // -1: a combination card
    std::string tag; // "WILD", "SCATTER" or empty
    std::vector<PayTableIcon::KindPay> pays;
    std::vector<int> combo; // a combination card's entries, reel by reel (-1: any)
    int best = 0;           // the highest pay, for the order
    // Cards whose rows also win free spins are two columns wide, so both read at full size.
    int span() const {
        return std::any_of(pays.begin(), pays.end(), [](const PayTableIcon::KindPay& p) { return p.freeSpins > 0; })
                   ? 2
                   : 1;
    }
};

// Tells a plain run from a combination. 3 3 3 -1 -1 is a run of symbol 3, since only "any" entries
// follow it; 3 3 -1 3 and -1 3 3 are combinations. An empty row counts as a combination too.
// CollectCards makes a combination card for each row refused here.
bool IsKindRow(const PayLine& row) {
    if (row.line.empty() || row.line[0] < 0) return false;
    size_t run = 0;
    while (run < row.line.size() && row.line[run] == row.line[0]) ++run;
    return std::all_of(row.line.begin() + static_cast<std::ptrdiff_t>(run), row.line.end(),
                       [](int e) { return e < 0; });
}

// Gives 0 for an empty list or one that wins only free spins, so such a symbol sorts behind those
// that pay coins.
int Best(const std::vector<PayTableIcon::KindPay>& pays) {
    int best = 0;
    for (const auto& p : pays) best = std::max(best, p.pay);
    return best;
}

// Special symbols first (wild, scatter), then by their best pay, then the combinations.
std::vector<CardSpec> CollectCards(const SlotController& slot) {
    std::vector<CardSpec> symbols, specials, combos;
    // Combination cards are cut to this many entries, so a row longer than the machine shows no
    // reels that do not exist. It is at least 1 even before the machine has any reels.
    const int reels = std::clamp(static_cast<int>(slot.slotGroupsBeh.size()), 1, PayLine::maxLength);
    for (int id = 0; id < static_cast<int>(slot.slotIcons.size()); ++id) {
        CardSpec card;
        card.iconId = id;
        card.pays = PayTableIcon::KindPays(slot.payTable, id);
        // A symbol that pays nothing on a line gets no card here. A scatter that does pay on lines
        // gets one here and its scatter card below as well.
        if (card.pays.empty()) continue;
        card.best = Best(card.pays);
        if (slot.wild.useWild && id == slot.wild.wild_id) {
            card.tag = "WILD";
            specials.push_back(card);
        } else {
            symbols.push_back(card);
        }
    }
    // The scatter's pays come from its own table, not the line pay table. The id is checked
    // against the icons because the card will look its picture up by it.
    if (slot.scatter.useScatter && !slot.scatterPayTable.empty() && slot.scatter.scatter_id >= 0 &&
        slot.scatter.scatter_id < static_cast<int>(slot.slotIcons.size())) {
        CardSpec card;
        card.iconId = slot.scatter.scatter_id;
        card.tag = "SCATTER";
        for (const ScatterPay& s : slot.scatterPayTable) card.pays.push_back({s.scattersCount, s.pay, s.freeSpins});
        // Puts the largest count on top, which matters because SymbolCard shows only the first
        // four rows.
        std::stable_sort(card.pays.begin(), card.pays.end(),
                         [](const auto& a, const auto& b) { return a.count > b.count; });
        card.best = Best(card.pays);
        specials.push_back(card);
    }
    for (const PayLine& row : slot.payTable) {
        if (IsKindRow(row)) continue;
        CardSpec card;
        card.combo.assign(row.line.begin(), row.line.begin() + std::min<size_t>(row.line.size(), reels));
        while (card.combo.size() > 1 && card.combo.back() < 0) card.combo.pop_back(); // "any" to the end says nothing
        // The count of 0 stands for "no run": ComboCard reads only the pay and the spins. It
        // relies on this single entry being there.
        card.pays.push_back({0, row.pay, row.freeSpins});
        card.best = row.pay;
        combos.push_back(card);
    }
    // Only the ordinary symbols are sorted. The sort is stable, so symbols with the same best pay
    // stay in id order, and combinations keep the order of the pay table.
    std::stable_sort(symbols.begin(), symbols.end(), [](const CardSpec& a, const CardSpec& b) { return a.best > b.best; });
    std::vector<CardSpec> all = specials;
    all.insert(all.end(), symbols.begin(), symbols.end());
    all.insert(all.end(), combos.begin(), combos.end());
    return all;
}

// Empty when there are no spins, so a row without them keeps a blank label and the columns stay
// aligned.
std::string SpinsText(int freeSpins) {
    return freeSpins > 0 ? "+ " + std::to_string(freeSpins) + " FREE SPINS" : std::string();
}

std::string FootNote(const SlotController& slot) {
    std::string note = "Line wins pay left to right from the first reel";
    note += slot.settings.useLineBetMultiplier ? ", multiplied by the line bet." : ".";
    if (slot.wild.useWild && slot.wild.wild_id >= 0 && slot.wild.wild_id < static_cast<int>(slot.slotIcons.size())) {
        std::vector<std::string> except;
        // Gathers the symbols the wild does not replace, leaving out the wild itself, to be named
        // as exceptions.
        for (int id = 0; id < static_cast<int>(slot.slotIcons.size()); ++id)
            if (id != slot.wild.wild_id && !slot.slotIcons[static_cast<size_t>(id)].useWildSubstitute)
                except.push_back(Upper(slot.slotIcons[static_cast<size_t>(id)].name));
        note += "  " + Upper(slot.slotIcons[static_cast<size_t>(slot.wild.wild_id)].name) + " stands in for every symbol";
        // The first exception follows "except", the last one "and", those between a comma. Three
        // names read "except BONUS, STAR and SCATTER"; a single one takes the first form only.
        for (size_t k = 0; k < except.size(); ++k) note += (k == 0 ? " except " : (k + 1 == except.size() ? " and " : ", ")) + except[k];
        note += ".";
    }
    return note;
}

// The picture of one symbol, or its name when it has none.
void SymbolPicture(GameObject& parent, const std::string& name, const UiRect& rect, const SlotController& slot,
                   int id, UiImage** imageOut = nullptr) {
    // An id outside the icons, such as the -1 of a combination's "any" entry, leaves this null and
    // the box below reads ANY. A symbol without a picture shows its name in capitals.
    const SlotIcon* icon = id >= 0 && id < static_cast<int>(slot.slotIcons.size())
                               ? &slot.slotIcons[static_cast<size_t>(id)]
                               : nullptr;
    if (icon && icon->iconSprite) {
        UiImage& image = UiFactory::CreateImage(parent, name, rect, Color::White(), icon->iconSprite);
        image.preserveAspect = true;
        image.raycastTarget = false;
        // The caller receives whichever image was made, the picture here or the plain box below.
        if (imageOut) *imageOut = &image;
        return;
    }
    UiImage& box = SlicedImage(parent, name, rect, PillSprite(), Color(1, 1, 1, 0.14f));
    box.raycastTarget = false;
    if (imageOut) *imageOut = &box;
    Label(box.gameObject(), "Name", UiRect::Fill(4), icon ? Upper(icon->name) : std::string("ANY"), 20, kText,
          TextAnchor::MiddleCenter, true);
}

// A symbol card: the picture on the left, a row per run on the right ("5×   80"), longest first;
// the free spins a run wins follow its coins in green.
void SymbolCard(GameObject& parent, const UiRect& rect, Vector2 size, const CardSpec& info, const SlotController& slot) {
    UiImage& card = SlicedImage(parent, "Card " + std::to_string(info.iconId), rect, CardSprite());
    card.raycastTarget = false;
    GameObject& go = card.gameObject();
    PayTableIcon& icon = go.AddComponent<PayTableIcon>();

    const float pad = 10;
    // The picture is square and no taller than the card allows: a card 150 high would give 130, so
    // the cap of 120 applies.
    const float side = std::min(size.y - 2 * pad, 120.0f);
    UiImage* picture = nullptr;
    SymbolPicture(go, "Icon", UiRect::At({0, 0.5f}, {pad + 4, 0}, {side, side}), slot, info.iconId, &picture);
    if (picture && picture->sprite) icon.iconImage = Ref<UiImage>(*picture);
    if (!info.tag.empty()) {
        // The tag is four fifths of the picture's width and centred on it, with its middle 10
        // above the picture's lower edge. For a side of 120 the picture spans 14 to 134 and the
        // tag 26 to 122.
        UiImage& pill = SlicedImage(go, "Tag", UiRect::At({0, 0.5f}, {pad + 4 + side * 0.1f, -side / 2 + 10}, {side * 0.8f, 24}),
                                    PillSprite(), info.tag == "WILD" ? Color::FromHex(0xE0432F) : Color::FromHex(0x7A3FD6));
        pill.raycastTarget = false;
        Label(pill.gameObject(), "Text", UiRect::Fill({6, 1}, {6, 1}), info.tag, 16, Color::White(),
              TextAnchor::MiddleCenter, true);
    }

    const bool spins = info.span() > 1;
    // A card has room for four rows at most. Further ones are dropped from the end of the list,
    // where the shortest runs stand.
    const size_t shown = std::min<size_t>(info.pays.size(), 4);
    const float left = pad + 4 + side + 20, right = 18;
    // With free spins the coins get a fixed column, so the green texts start at one x in every
    // row. Otherwise the coins take all the width that is left.
    const float countWidth = 50, payWidth = spins ? 110 : size.x - left - right - countWidth;
    // A scatter's note goes beside its free spins where the card is wide; on a narrow (upright)
    // card along its foot, under the rows.
    constexpr float kNoteWidth = 200, kSpinsTextWidth = 210, kFootNote = 22;
    const bool scatterNote = info.tag == "SCATTER" && spins;
    // Checks that the note's left edge clears the end of the spins text. With a picture of 120 the
    // text ends at 154 + 50 + 110 + 22 + 210 = 546. A card 616 wide would start the note at 398,
    // so there it goes to the foot.
    const bool noteBeside = size.x - right - kNoteWidth >= left + countWidth + payWidth + 22 + kSpinsTextWidth;
    const float foot = scatterNote && !noteBeside ? kFootNote : 0;
    // Rows are 38 high while they fit. Four rows on a card of 150 get 130 / 4 = 32.5 and the font
    // of 27; with a foot note they get 108 / 4 = 27 and the font of 23.
    const float rowHeight = std::min(38.0f, (size.y - 2 * pad - foot) / static_cast<float>(std::max<size_t>(shown, 1)));
    // Centres the block of rows in the height above the foot. Three rows of 38 on a card of 150
    // without a note start 18 from the top.
    const float top = (size.y - foot - rowHeight * static_cast<float>(shown)) / 2;
    const int font = rowHeight >= 32 ? 27 : 23;
    // Indexed by the length of the run, hence six places for 0 to 5. A run the card does not show
    // leaves its reference empty.
    std::vector<Ref<UiText>> payLabels(6);
    for (size_t k = 0; k < shown; ++k) {
        const PayTableIcon::KindPay& p = info.pays[k];
        const float y = -(top + rowHeight * static_cast<float>(k));
        RectTransform& row = UiFactory::CreateRect(go, "Pay " + std::to_string(p.count),
                                                   UiRect::At({0, 1}, {left, y}, {size.x - left - right, rowHeight}));
        Label(row.gameObject(), "Count", UiRect::At({0, 0.5f}, {0, 0}, {countWidth, rowHeight}),
              std::to_string(p.count) + "\u00D7", font - 3, kGold, TextAnchor::MiddleLeft, true);
        // A row that wins only free spins leaves the coin column blank instead of showing a pay of
        // zero.
        UiText& pay = Label(row.gameObject(), "Value", UiRect::At({0, 0.5f}, {countWidth, 0}, {payWidth, rowHeight}),
                            p.pay <= 0 && p.freeSpins > 0 ? std::string() : PayTableIcon::PayText(p.pay), font,
                            kText, TextAnchor::MiddleRight, true);
        pay.shadow = true;
        pay.shadowColor = Color(0, 0, 0, 0.45f);
        if (spins) {
            UiText& free = Label(row.gameObject(), "Spins", UiRect::Fill({countWidth + payWidth + 22, 0}, {0, 0}),
                                 SpinsText(p.freeSpins), font - 3, kSpins, TextAnchor::MiddleLeft, true);
            free.shadow = true;
            free.shadowColor = Color(0, 0, 0, 0.45f);
        }
        if (p.count >= 3 && p.count <= 5) payLabels[static_cast<size_t>(p.count)] = Ref<UiText>(pay);
    }
    if (scatterNote) {
        const bool beside = noteBeside;
        UiText& where = beside ? Label(go, "Anywhere", UiRect::At({1, 0.5f}, {-right, 0}, {kNoteWidth, 64}),
                                       "PAYS ANYWHERE\nON THE REELS", 20, kGold, TextAnchor::MiddleRight, true)
                               : Label(go, "Anywhere", UiRect::At({1, 0}, {-right, pad / 2}, {size.x - left - right, kFootNote}),
                                       "PAYS ANYWHERE ON THE REELS", 15, kGold, TextAnchor::MiddleRight, true);
        where.wrap = beside;
        where.bestFit = false;
    }
    // The runs of three, four and five are the icon's own labels; other runs keep what was written.
    icon.iconText_3 = payLabels[3];
    icon.iconText_4 = payLabels[4];
    icon.iconText_5 = payLabels[5];
    // Only the upper end needs checking, since SymbolPages sends cards with a negative id to
    // ComboCard.
    const SlotIcon* symbol = info.iconId < static_cast<int>(slot.slotIcons.size())
                                 ? &slot.slotIcons[static_cast<size_t>(info.iconId)]
                                 : nullptr;
    // Comes last, once the icon has its picture and labels. It is given the pays for three, four
    // and five, matching the three labels set just above.
    icon.Init(symbol ? symbol->iconSprite : nullptr, info.iconId, PayTableIcon::PayFor(info.pays, 3),
              PayTableIcon::PayFor(info.pays, 4), PayTableIcon::PayFor(info.pays, 5));
}

// A combination card: the row's symbols reel by reel, then what it pays.
void ComboCard(GameObject& parent, const UiRect& rect, Vector2 size, const CardSpec& info, const SlotController& slot) {
    UiImage& card = SlicedImage(parent, "Combination", rect, CardSprite());
    card.raycastTarget = false;
    GameObject& go = card.gameObject();
    const float pad = 10;
    // At least 1, because a row with no entries yields a card without pictures and the width is
    // divided by this below.
    const float n = static_cast<float>(std::max<size_t>(info.combo.size(), 1));
    const float stripWidth = info.span() > 1 ? size.x * 0.45f : size.x * 0.64f;
    // Limited by the card's height and by the strip's width. On a card of 300 by 150 without free
    // spins the strip is 192, so five pictures get 182 / 5 - 4 = 32.4 each and the last one ends
    // at 188.
    const float side = std::min(size.y - 2 * pad, (stripWidth - pad) / n - 4);
    for (size_t k = 0; k < info.combo.size(); ++k)
        SymbolPicture(go, "Reel " + std::to_string(k + 1),
                      UiRect::At({0, 0.5f}, {pad + static_cast<float>(k) * (side + 4), 0}, {side, side}), slot,
                      info.combo[k]);
    const PayTableIcon::KindPay& p = info.pays[0];
    std::string text = PayTableIcon::PayText(p.pay);
    // Coins come first and spins second. If the row pays no coins, the zero is left out and the
    // spins stand alone.
    if (p.freeSpins > 0) text = (p.pay > 0 ? text + "  " : std::string()) + SpinsText(p.freeSpins);
    UiText& pay = Label(go, "Value", UiRect::Fill({stripWidth + 6, pad}, {18, pad}), text, 27, kText,
                        TextAnchor::MiddleRight, true);
    pay.shadow = true;
    pay.shadowColor = Color(0, 0, 0, 0.45f);
}

// ---- Pages

// A page under the pages area: its heading and the content rectangle below it.
GameObject& NewTab(GameObject& pages, std::vector<Ref<GameObject>>& tabs, const std::string& heading) {
    // All pages fill the same area and lie on top of each other, with the controller's current
    // index telling which one is in view. The number in the name is taken before the page is
    // added, so the first is Tab 1.
    RectTransform& tab = UiFactory::CreateRect(pages, "Tab " + std::to_string(tabs.size() + 1), UiRect::Fill());
    tabs.emplace_back(tab.gameObject());
    UiText& title = Label(tab.gameObject(), "Heading", UiRect::At({0.5f, 1}, {0, 0}, {ShapeNow().PagesWidth(), kHeadingHeight}),
                          heading, 26, kHeading, TextAnchor::MiddleCenter, true);
    title.shadow = true;
    RectTransform& content = UiFactory::CreateRect(tab.gameObject(), "Content", UiRect::Fill({0, 0}, {0, kHeadingHeight}));
    return content.gameObject();
}

// Where the cards go: row by row, each into the first free place it fits, so a wide card that
// does not fit at the end of a row leaves its place to the next narrow one.
struct Placement {
    // The card's index in the list given to PlaceCards, and the leftmost cell it covers.
    size_t card;
    int col, row;
};
// On three columns, cards of span 1, 1, 2, 1 go to row 0 columns 0 and 1, then row 1 column 0 for
// the wide one, and the last returns to row 0 column 2. The order on screen can thus differ from
// the list. Pages before the current one are not filled up again.
std::vector<std::vector<Placement>> PlaceCards(const std::vector<CardSpec>& cards, int cols, int maxRows) {
    std::vector<std::vector<Placement>> pages;
    std::vector<std::vector<bool>> used;
    auto fresh = [&] {
        pages.emplace_back();
        used.assign(static_cast<size_t>(maxRows), std::vector<bool>(static_cast<size_t>(cols), false));
    };
    fresh();
    for (size_t i = 0; i < cards.size(); ++i) {
        // Where there is only one column, a wide card takes that one; otherwise it would fit on no
        // page.
        const int span = std::min(cards[i].span(), cols);
        bool placed = false;
        // The first attempt tries the current page and the second a fresh one. An empty page with
        // at least one row takes any card, because its span is no more than the columns.
        for (int attempt = 0; attempt < 2 && !placed; ++attempt) {
            for (int r = 0; r < maxRows && !placed; ++r)
                for (int c = 0; c + span <= cols && !placed; ++c) {
                    bool free = true;
                    for (int k = 0; k < span; ++k) free = free && !used[static_cast<size_t>(r)][static_cast<size_t>(c + k)];
                    if (!free) continue;
                    for (int k = 0; k < span; ++k) used[static_cast<size_t>(r)][static_cast<size_t>(c + k)] = true;
                    pages.back().push_back({i, c, r});
                    placed = true;
                }
            if (!placed) fresh();
        }
    }
    // A first page stays even when it is empty, so a machine without pays still gets a page to say
    // so.
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

void SymbolPages(GameObject& pages, std::vector<Ref<GameObject>>& tabs, const SlotController* slot) {
    // The window can be opened with no machine running, and then this page is the only one made
    // here.
    if (!slot) {
        GameObject& content = NewTab(pages, tabs, "SYMBOLS");
        Label(content, "Empty", UiRect::Fill(), "No machine is running.", 28, kNote, TextAnchor::MiddleCenter);
        return;
    }
    const std::vector<CardSpec> cards = CollectCards(*slot);
    const std::string note = FootNote(*slot);
    const int cols = ShapeNow().symbolColumns;
    // Whole division, so the cards per page should be at least the number of columns: zero rows
    // would leave no place for any card.
    const int maxRows = PayTableWindow::kSymbolsPerPage / cols;
    const std::vector<std::vector<Placement>> layout = PlaceCards(cards, cols, maxRows);
    for (size_t page = 0; page < layout.size(); ++page) {
        GameObject& content = NewTab(pages, tabs, layout.size() > 1 ? "SYMBOLS " + std::to_string(page + 1) : "SYMBOLS");
        // Counts the rows this page really uses, so a half-filled page gets taller cells and its
        // block is centred on its own height.
        int rows = 1;
        for (const Placement& p : layout[page]) rows = std::max(rows, p.row + 1);

        const float areaHeight = ShapeNow().ContentHeight() - kNoteHeight;
        const Vector2 gap{16, 12};
        // Widths share what the gaps leave: 616 with two columns gives 300 each. Heights are
        // capped at 150: sideways, 454 is available, so three rows get about 143 while two would
        // get 221 and are held to 150.
        const Vector2 cell{(ShapeNow().PagesWidth() - (cols - 1) * gap.x) / cols,
                           std::min(150.0f, (areaHeight - (rows - 1) * gap.y) / rows)};
        const float blockHeight = rows * cell.y + (rows - 1) * gap.y;
        RectTransform& grid = UiFactory::CreateRect(content, "Symbols", UiRect::Fill({0, kNoteHeight}, {0, 0}));
        for (const Placement& p : layout[page]) {
            const CardSpec& card = cards[p.card];
            const float span = static_cast<float>(std::min(card.span(), cols));
            // A wide card also covers the gap between its columns, 2 x 300 + 16 = 616, so its
            // right edge lines up with the narrow cards in other rows.
            const Vector2 size{cell.x * span + gap.x * (span - 1), cell.y};
            // Rectangles are placed by their centres, so half of the card's own size is added to
            // its left edge. In the case of 616 above, narrow cards sit at -158 and 158 and a wide
            // one at 0.
            const UiRect rect = UiRect::Centered(size, {-ShapeNow().PagesWidth() / 2 + size.x / 2 + p.col * (cell.x + gap.x),
                                                        blockHeight / 2 - size.y / 2 - p.row * (cell.y + gap.y)});
            if (card.iconId >= 0)
                SymbolCard(grid.gameObject(), rect, size, card, *slot);
            else
                ComboCard(grid.gameObject(), rect, size, card, *slot);
        }
        if (cards.empty())
            Label(grid.gameObject(), "Empty", UiRect::Fill(), "This machine has no pays.", 28, kNote,
                  TextAnchor::MiddleCenter);
        // Fills the strip that the grid above left free at the bottom. The same note is repeated
        // on each symbol page.
        UiText& foot = UiFactory::CreateText(content, "Note", UiRect::At({0.5f, 0}, {0, 0}, {ShapeNow().PagesWidth(), kNoteHeight}),
                                             note, 19, kNote, TextAnchor::MiddleCenter);
        foot.bestFit = true;
        foot.minFontSize = 13;
    }
}

// The template of one line picture: a plate, the line's number in a gold badge on the left and
// the grid of cells on the right.
Prefab LinePicture() {
    // Describes the picture without building it: the inner row and cell templates are handed to
    // the helper, which needs its parent rectangle and number label set along with them.
    return Prefab{"PayLinePicture", [](GameObject& root) {
                      RectTransform::Of(root);
                      UiImage& plate = SlicedImage(root, "Plate", UiRect::Fill(), CardSprite());
                      plate.raycastTarget = false;
                      UiImage& badge = SlicedImage(root, "Badge", UiRect::At({0, 0.5f}, {10, 0}, {40, 40}), PillSprite(), kGold);
                      badge.raycastTarget = false;
                      UiText& number = Label(badge.gameObject(), "Number", UiRect::Fill({2, 2}, {2, 2}), "", 22,
                                             Color::FromHex(0x2A1A00), TextAnchor::MiddleCenter, true);
                      // The left inset of 60 clears the badge, which reaches from 10 to 50.
                      RectTransform& grid = UiFactory::CreateRect(root, "Grid", UiRect::Fill({60, 10}, {12, 10}));

                      PayLineHelper& helper = root.AddComponent<PayLineHelper>();
                      helper.rowsParent = Ref<RectTransform>(grid);
                      helper.numberText = Ref<UiText>(number);
                      helper.Line = Prefab{"PayLineRow", [](GameObject& row) {
                                               UiRect::Fill().ApplyTo(RectTransform::Of(row));
                                           }};
                      helper.imagePanel = Prefab{"PayLineCell", [](GameObject& cell) {
                                                     RectTransform& rt = RectTransform::Of(cell);
                                                     rt.sizeDelta = {-4, -4}; // the gap between cells
                                                     UiImage& image = cell.AddComponent<UiImage>();
                                                     // Asking for the sprite in each cell is cheap, as
                                                     // CellSprite draws it once and returns the same
                                                     // picture afterwards.
                                                     image.sprite = CellSprite().sprite;
                                                     image.type = UiImage::Type::Sliced;
                                                     image.border = CellSprite().border;
                                                     image.raycastTarget = false;
                                                 }};
                  }};
}

// The line pages, twenty pictures each; the controller fills their grids when the window opens.
void LinePages(GameObject& pages, std::vector<Ref<GameObject>>& tabs, PayTableController& window) {
    const size_t lines = PayTableController::FindPayLines().size();
    // A machine without lines gets no line pages, and the window's grid references stay unset.
    if (lines == 0) return;
    const size_t perPage = PayTableWindow::kLinesPerPage;
    // Rounds up, so a partly filled last page counts. With 20 a page, 45 lines give three pages
    // headed 1 – 20, 21 – 40 and 41 – 45.
    const size_t pagesCount = (lines + perPage - 1) / perPage;
    for (size_t page = 0; page < pagesCount; ++page) {
        const size_t first = page * perPage;
        const size_t count = std::min(perPage, lines - first);
        const std::string heading = pagesCount > 1 ? "PAY LINES " + std::to_string(first + 1) + " \u2013 " +
                                                         std::to_string(first + count)
                                                   : "PAY LINES";
        GameObject& content = NewTab(pages, tabs, heading);
        RectTransform& gridRect = UiFactory::CreateRect(content, "Lines", UiRect::Fill({0, 6}, {0, 6}));
        GridLayout& grid = gridRect.gameObject().AddComponent<GridLayout>();
        const int cols = ShapeNow().lineColumns;
        const int rows = static_cast<int>((count + cols - 1) / cols);
        grid.columns = cols;
        grid.spacing = {18, 14};
        const float width = (ShapeNow().PagesWidth() - (cols - 1) * grid.spacing.x) / cols;
        // A picture is at most 0.62 as high as it is wide, and lower when the rows would not fit.
        // The 12 is the grid's inset of 6 at the top and at the bottom. In four columns of a
        // 616-wide page, a picture is 140.5 wide and up to about 87 high.
        const float height = std::min(width * 0.62f, (ShapeNow().ContentHeight() - 12 - (rows - 1) * grid.spacing.y) / rows);
        grid.cellSize = {width, height};
        // The controller keeps the first grid apart from the rest, so the later ones have to be
        // added in page order.
        if (page == 0)
            window.payLinesGridParent = Ref<GameObject>(gridRect.gameObject());
        else
            window.morePayLinesGridParents.emplace_back(gridRect.gameObject());
    }
    // Must be the same number the pages were divided by, or the pictures would not match the grids
    // and the line numbers in the headings.
    window.payLinesPerGrid = static_cast<int>(perPage);
}

} // namespace

std::string PayTableWindow::RtpText(float rtp) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "RTP %.1f %%", static_cast<double>(rtp));
    return buf;
}

Prefab PayTableWindow::Template(std::optional<float> statedRtp) {
    // Nothing is built yet: machine, pay lines and screen are read when the template is
    // instantiated. The stated figure is copied into the builder, so it does not depend on the
    // caller still being around.
    return Prefab{"PayTableWindow", [statedRtp](GameObject& root) {
                      UiRect::Fill().ApplyTo(RectTransform::Of(root));
                      UiImage& background = UiFactory::CreateBlocker(root, kDim);
                      background.gameObject().SetName("Background");

                      RectTransform& panelRoot = UiFactory::CreateRect(root, "Panel", UiRect::Centered(ShapeNow().panel));
                      GameObject& panel = panelRoot.gameObject();
                      // Negative insets let the shadow reach past the panel: 34 at each side, 46
                      // below and 26 above, so it appears to hang 10 lower. It is created before
                      // the body so that the body covers its middle.
                      UiImage& shadow = SlicedImage(panel, "Shadow", UiRect::Fill({-34, -46}, {-34, -26}), ShadowSprite());
                      shadow.raycastTarget = false;
                      const PopupArt::Sliced body = PopupArt::PanelSprite();
                      UiImage& bodyImage = SlicedImage(panel, "Body", UiRect::Fill(), Sliced{body.sprite, body.border});
                      // The body takes taps itself, so those between the controls do not fall
                      // through to the background.
                      bodyImage.raycastTarget = true;

                      // Upright the title keeps clear of the close button in the corner.
                      const float titleWidth = Screen::portrait() ? ShapeNow().panel.x - 200 : 700;
                      UiText& title = UiFactory::CreateText(panel, "Title", UiRect::At({0.5f, 1}, {0, -14}, {titleWidth, 60}),
                                                            "PAY TABLE", 46, kTitle, TextAnchor::MiddleCenter);
                      title.bold = true;
                      title.wrap = false;
                      title.shadow = true;
                      title.shadowOffset = {0, -3};
                      // Without a stated figure the corner is left empty rather than showing a
                      // zero.
                      if (statedRtp) {
                          UiText& rtp = UiFactory::CreateText(panel, "Rtp", UiRect::At({0, 1}, {40, -22}, {220, 44}),
                                                              RtpText(*statedRtp), 24, kNote, TextAnchor::MiddleLeft);
                          rtp.bold = true;
                          rtp.wrap = false;
                      }

                      // Added before the pages, because both page builders append to its tabs and
                      // LinePages also hands it the grids.
                      PayTableController& window = root.AddComponent<PayTableController>();
                      window.description = "pay table";
                      // The buttons keep this reference and look the window up on each press, so a
                      // press after it is gone does nothing.
                      const Ref<PayTableController> self(window);

                      RectTransform& pages = UiFactory::CreateRect(
                          panel, "Pages", UiRect::Fill({kPagesSide, ShapeNow().pagesBottom}, {kPagesSide, ShapeNow().pagesTop}));
                      // Has to come before the line pages: the order of these two calls puts the
                      // symbols first when browsing.
                      SymbolPages(pages.gameObject(), window.tabs, SlotController::CurrentSlot());
                      LinePages(pages.gameObject(), window.tabs, window);
                      window.payLineHelperTemplate = LinePicture();

                      const SpritePtr closeBody = MadeOnce<SpritePtr>("PayTableWindow closeBody", [] {
                          return RoundButtonSprite(Color::FromHex(0xFF8A74), Color::FromHex(0xC42F35));
                      });
                      const SpritePtr navBody = MadeOnce<SpritePtr>("PayTableWindow navBody", [] {
                          return RoundButtonSprite(Color::FromHex(0x6FB6FF), Color::FromHex(0x2358C8));
                      });
                      const SpritePtr left = MadeOnce<SpritePtr>("PayTableWindow left", [] { return ChevronSprite(false); });
                      const SpritePtr right = MadeOnce<SpritePtr>("PayTableWindow right", [] { return ChevronSprite(true); });
                      const SpritePtr cross = MadeOnce<SpritePtr>("PayTableWindow cross", CrossSprite);
                      const PanelShape shape = ShapeNow();
                      // Sideways the button overhangs the panel's corner by 14 and 8. Upright the
                      // panel is only 12 from the screen's edge, so an overhang of 14 would leave
                      // the screen; the button goes 8 inside instead.
                      const UiRect closePlace = shape.Upright() ? UiRect::At({1, 1}, {-8, -8}, shape.closeButton)
                                                                : UiRect::At({1, 1}, {14, 8}, shape.closeButton);
                      RoundButton(panel, "Close", closePlace, closeBody, cross, [self] {
                          if (PayTableController* w = self.Get()) w->CloseWindow();
                      });

                      // Page navigation, only when there is more than one page.
                      if (window.tabs.size() > 1) {
                          const float navDrop = shape.Upright() ? 8 : 12;
                          RoundButton(panel, "Prev", UiRect::At({0, 0}, {30, navDrop}, shape.button), navBody, left, [self] {
                              if (PayTableController* w = self.Get()) w->PrevTab_Click();
                          });
                          RoundButton(panel, "Next", UiRect::At({1, 0}, {-30, navDrop}, shape.button), navBody, right, [self] {
                              if (PayTableController* w = self.Get()) w->NextTab_Click();
                          });
                          // The width between the two buttons, with 40 to spare: 1200 - 200 - 40 =
                          // 960 sideways, and 696 - 236 - 40 = 420 on an upright panel of 696.
                          const float room = shape.panel.x - 2 * (30 + shape.button.x) - 40;
                          RectTransform& dotsRow = UiFactory::CreateRect(
                              panel, "Dots", UiRect::At({0.5f, 0}, {0, 38}, {std::min(600.0f, room), 20}));
                          PageDots& dots = dotsRow.gameObject().AddComponent<PageDots>();
                          dots.window = self;
                          // As many dots as pages, closer together when they would reach the buttons.
                          const float n = static_cast<float>(window.tabs.size());
                          // With 420 of room, up to 12 pages keep the full step of 34, while 20
                          // pages get 21. A lit dot is 20 wide, so it still clears its neighbours
                          // there.
                          const float step = std::min(34.0f, room / n);
                          for (size_t k = 0; k < window.tabs.size(); ++k) {
                              // Spread evenly around the middle: three dots at a step of 34 stand
                              // at -34, 0 and 34.
                              UiImage& dot = SlicedImage(dotsRow.gameObject(), "Dot " + std::to_string(k + 1),
                                                         UiRect::Centered({16, 16}, {-(n - 1) * step / 2 + k * step, 0}),
                                                         PillSprite(), kDotOff);
                              dot.raycastTarget = false;
                              dots.dots.emplace_back(dot);
                          }
                      }

                      // The background and the panel are passed separately. Everything else in the
                      // window hangs under the panel and so follows whatever is done to it.
                      PopupArt::AddPopAnimator(root, background.rectTransform(), panelRoot, 0.28f, 0.18f);
                  }};
}

} // namespace Vexo
