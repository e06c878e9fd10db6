/*
 * Marks a winning pay line with child objects: tinted frames over its winning symbols, number
 * badges at the window's edges and a plate with its pay. Show rebuilds everything from the line's
 * state at that moment, so a later change needs another Show. The root of each mark goes into one
 * list, which Clear empties before every rebuild and on Hide. The left badge's label and the pay
 * label are also remembered, and the read-only getters look at those. Pictures go through MadeOnce
 * under a text key, so the key has to name whatever makes one picture differ from another.
 */
#include "wins/LineWinMarks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"
#include "platform/MadeOnce.h"
#include "platform/NumberFormat.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/WinEffectTemplates.h"

namespace Vexo {

namespace {

constexpr float kPixelsPerUnit = 100.0f;
constexpr float kBadgeMaxSize = 0.62f;   // world units across, on a tall window
// Show doubles this share, so a badge takes 0.72 of the row height: a row 0.8 high gives 0.576.
// From a row height of about 0.861 the 0.62 cap takes over.
constexpr float kBadgeRowShare = 0.36f;  // of a row's height, on a short one
constexpr float kPlateHeightShare = 0.7f; // of the badge's size
constexpr Color kBadgeText = Color::FromHex(0x16121F);
constexpr Color kPlateFill{0.05f, 0.04f, 0.12f, 0.9f};

// A white disc with a darker rim, tinted with the line's colour.
SpritePtr BadgeSprite() {
    return MadeOnce<SpritePtr>("LineWinMarks badge", [] {
        constexpr int n = 96;
        Image image(n, n);
        const Vector2 c{n / 2.0f, n / 2.0f};
        // Painted first, as the layers below cover it and leave only its edge showing. Radius 46
        // around a centre moved from 48 to 46 just reaches coordinate 0, so a larger disc or shift
        // would be cut off by the picture's border.
        ImageDraw::FillCircle(image, {c.x, c.y - 2}, 46, Color(0, 0, 0, 0.35f));
        ImageDraw::FillCircle(image, c, 44, Color::White(), Color(0.82f, 0.82f, 0.82f, 1));
        ImageDraw::StrokeCircle(image, c, 42, 5, Color(0.55f, 0.55f, 0.55f, 1));
        ImageDraw::FillEllipse(image, {24, 58, 48, 20}, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.0f));
        return Sprite::FromImage(std::move(image), "line-badge", kPixelsPerUnit);
    });
}

// A dark pill with a rim in the line's colour, `widthPx` wide: one per width and colour.
SpritePtr PlateSprite(int widthPx, Color rim) {
    // Show divides by the same 64 when it picks the width and the scale, so the two places must
    // change together.
    constexpr int h = 64;
    // The rim's alpha is left out of the key because the rim is painted with alpha 1 whatever the
    // caller passes.
    const std::string key = "LineWinMarks plate " + std::to_string(widthPx) + " " + std::to_string(rim.r) + "," +
                            std::to_string(rim.g) + "," + std::to_string(rim.b);
    return MadeOnce<SpritePtr>(key, [widthPx, rim] {
        Image image(widthPx, h);
        // The body is 58 high with a corner radius of 29, which makes the ends half circles. At
        // the smallest width Show asks for, 64, it is also 58 wide and becomes a full circle.
        const Rect body(3, 3, static_cast<float>(widthPx) - 6, h - 6);
        ImageDraw::FillRoundedRect(image, body, (h - 6) / 2.0f, kPlateFill);
        ImageDraw::StrokeRoundedRect(image, body, (h - 6) / 2.0f, 4, rim.WithAlpha(1));
        return Sprite::FromImage(std::move(image), "line-pay-plate", kPixelsPerUnit);
    });
}

// The frame drawn over a tile: the glowing frame of a picture of the tile's size, in white so
// the line's colour tints it. One per picture size.
SpritePtr FrameSprite(const Sprite& tile) {
    const Rect r = tile.rect();
    // Pixels per unit and pivot belong in the key too: two pictures of equal pixel size can still
    // differ in world size or in where they sit around their object's position.
    const std::string key = "LineWinMarks frame " + std::to_string(static_cast<int>(r.width)) + "x" +
                            std::to_string(static_cast<int>(r.height)) + "@" + std::to_string(tile.pixelsPerUnit()) +
                            " " + std::to_string(tile.pivot().x) + "," + std::to_string(tile.pivot().y);
    return MadeOnce<SpritePtr>(key, [&tile] { return WinEffectTemplates::GlowFrame(tile, Color::White()); });
}

// Finds the reel through the probe's parent object. Null when there is no parent or it carries no
// reel, so callers must test the result.
const SlotGroupBehavior* ReelOf(const RayCaster& probe) {
    const GameObject* parent = probe.gameObject().parent();
    return parent ? parent->GetComponent<SlotGroupBehavior>() : nullptr;
}

} // namespace

// Works in three stages, each needing the one before: the walk over the probes places the frames
// and finds the row height and the end probes, the badges take their size from that height, and
// the plate takes its size from the badges. Because Clear runs before the win is tested, calling
// this for a line without a win removes the old marks.
void LineWinMarks::Show(const LineBehavior& line, int64_t coins) {
    Clear();
    if (!line.win) return;
    const std::vector<Ref<SlotSymbol>>& winning = line.win->Symbols();
    // Forced opaque, so a line whose own colour is partly transparent still gets solid marks.
    const Color colour = line.lineInfoColor.WithAlpha(1);

    // Frames: only the tiles this line wins with, where they stand in the window.
    float rowHeight = 0;
    const RayCaster* first = nullptr;
    const RayCaster* last = nullptr;
    for (const Ref<RayCaster>& probeRef : line.rayCasters) {
        const RayCaster* probe = probeRef.Get();
        if (!probe) continue;
        if (!first) first = probe;
        last = probe;
        // The first reel that has probes sets the height for the whole line: a window 3 units high
        // with 3 probes gives rows of 1.
        if (const SlotGroupBehavior* reel = ReelOf(*probe); reel && !reel->RayCasters().empty() && rowHeight == 0)
            rowHeight = reel->WindowRect().height / static_cast<float>(reel->RayCasters().size());
        SlotSymbol* tile = probe->GetSymbol();
        // A probe may stand on a symbol that takes no part in the win. On a line of five probes
        // with three winning symbols, only those three get a frame.
        if (!tile || std::find(winning.begin(), winning.end(), Ref<SlotSymbol>(tile)) == winning.end()) continue;
        const SpriteRenderer* picture = tile->sR.Get();
        if (!picture || !picture->sprite) continue;
        GameObject& frame = GameObject::Create("Frame", &gameObject());
        frame.transform().SetPosition(tile->transform().position());
        // The tile's world scale is used as a local scale, so the frame matches the tile as long
        // as this object and its parents are unscaled.
        frame.transform().SetLocalScale(tile->transform().lossyScale());
        SpriteRenderer& r = frame.AddComponent<SpriteRenderer>();
        r.sprite = FrameSprite(*picture->sprite);
        r.color = colour;
        r.sortingLayer = picture->sortingLayer;
        r.sortingOrder = frameOrder;
        marks_.emplace_back(frame);
        ++frames_;
    }
    // Without a single live probe there is no position for badges or plate.
    if (!first) return;

    // Badges with the line's number where the line meets the window's edges.
    const float badgeSize = std::min(kBadgeMaxSize, rowHeight > 0 ? rowHeight * kBadgeRowShare * 2 : kBadgeMaxSize);
    // The 96 is the side of the badge picture, making it 0.96 units across unscaled. A badge of
    // 0.62 therefore gets a scale of about 0.646.
    const float spriteSize = 96 / kPixelsPerUnit;
    auto badge = [&](const RayCaster& probe, bool left) {
        const SlotGroupBehavior* reel = ReelOf(probe);
        if (!reel) return;
        const Rect window = reel->WindowRect();
        // The centre lies a fifth of the badge outside the window. A badge of 0.62 then reaches
        // 0.434 beyond the edge and 0.186 inside it.
        const Vector3 at{left ? window.x - badgeSize * 0.2f : window.xMax() + badgeSize * 0.2f, probe.transform().position().y,
                         probe.transform().position().z};
        GameObject& object = GameObject::Create(left ? "BadgeLeft" : "BadgeRight", &gameObject());
        object.transform().SetPosition(at);
        object.transform().SetLocalScale({badgeSize / spriteSize, badgeSize / spriteSize, 1});
        SpriteRenderer& disc = object.AddComponent<SpriteRenderer>();
        disc.sprite = BadgeSprite();
        disc.color = colour;
        disc.sortingOrder = badgeOrder;
        GameObject& label = GameObject::Create("Number", &object);
        TextRenderer& number = label.AddComponent<TextRenderer>();
        number.text = std::to_string(line.number);
        // Measured in the unscaled badge's units, since the label is a child and shrinks with the
        // disc. Numbers from 10 up get the smaller share so that two digits fit.
        number.fontSize = spriteSize * (line.number >= 10 ? 0.48f : 0.6f);
        number.color = kBadgeText;
        number.bold = true;
        number.sortingOrder = badgeOrder + 1;
        // Both badges carry the same number, so remembering the left one is enough for the
        // getters.
        if (left) badge_ = Ref<TextRenderer>(number);
        // Only the disc's object is listed; its label is a child and goes away with it.
        marks_.emplace_back(object);
    };
    badge(*first, true);
    badge(*last, false);

    // The line's pay on a plate over its middle.
    if (coins < 1) return;
    const size_t n = line.rayCasters.size();
    auto probeAt = [&](size_t i) {
        const RayCaster* rc = line.rayCasters[i].Get();
        return rc ? rc->transform().position() : first->transform().position();
    };
    // With 5 probes this is the position of probe 2, with 4 the point halfway between probes 1 and
    // 2. A probe that is gone is replaced by the first live one, and the live probe found above
    // guarantees that n is at least 1.
    const Vector3 middle = n % 2 == 1 ? probeAt(n / 2) : (probeAt(n / 2 - 1) + probeAt(n / 2)) * 0.5f;
    const float plateHeight = badgeSize * kPlateHeightShare;
    GameObject& plate = GameObject::Create("PayPlate", &gameObject());
    plate.transform().SetPosition(middle);
    GameObject& label = GameObject::Create("Pay", &plate);
    TextRenderer& text = label.AddComponent<TextRenderer>();
    text.text = NumberFormat::CoinsOrZero(coins);
    text.fontSize = plateHeight * 0.62f;
    text.color = Color::White();
    text.bold = true;
    text.sortingOrder = badgeOrder + 1;
    // Read only after text, size and weight are set, because the width depends on them.
    float textWidth = text.size().x;
    if (textWidth <= 0) textWidth = static_cast<float>(text.text.size()) * text.fontSize * 0.6f; // no fonts
    // The extra 0.9 of the height leaves room for the round ends. For a height of 0.434 and a text
    // 0.8 wide this gives about 1.19, or 10.97 steps of 16 pixels, rounded up to 11 and so 176
    // pixels.
    const float plateWidth = textWidth + plateHeight * 0.9f;
    // Widths in steps of 16 pixels, so a handful of plates serves every amount.
    const int widthPx = std::max(64, 16 * static_cast<int>(std::ceil(plateWidth / plateHeight * 64 / 16)));
    SpriteRenderer& back = plate.AddComponent<SpriteRenderer>();
    back.sprite = PlateSprite(widthPx, colour);
    // The picture is 0.64 units high unscaled, so a plate height of 0.434 gives a factor of about
    // 0.678.
    const float k = plateHeight / (64 / kPixelsPerUnit);
    // The plate's picture is scaled; its label is not, so it keeps its own size.
    back.gameObject().transform().SetLocalScale({k, k, 1});
    // The label is a child of the plate, and 1 / k cancels the plate's k.
    label.transform().SetLocalScale({1 / k, 1 / k, 1});
    back.sortingOrder = badgeOrder;
    pay_ = Ref<TextRenderer>(text);
    marks_.emplace_back(plate);
}

void LineWinMarks::Hide() { Clear(); }

// Marks already destroyed elsewhere come back null and are skipped. The label references and the
// count are reset here, so the getters report nothing as soon as this returns.
void LineWinMarks::Clear() {
    for (const Ref<GameObject>& mark : marks_)
        if (GameObject* m = mark.Get()) Destroy(*m);
    marks_.clear();
    pay_ = Ref<TextRenderer>();
    badge_ = Ref<TextRenderer>();
    frames_ = 0;
}

// Counted separately because the list of marks also holds badges and the plate.
int LineWinMarks::FramesShown() const { return frames_; }

bool LineWinMarks::BadgesShown() const { return static_cast<bool>(badge_); }

// Empty when nothing is shown, and also when the line is marked but pays less than one coin.
std::string LineWinMarks::PayText() const {
    const TextRenderer* t = pay_.Get();
    return t ? t->text : std::string();
}

std::string LineWinMarks::BadgeText() const {
    const TextRenderer* t = badge_.Get();
    return t ? t->text : std::string();
}

} // namespace Vexo
