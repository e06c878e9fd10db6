/*
 * Builds a reel as a ring of tiles, turns it with tweens and feeds strip entries onto tiles before
 * they come into the window. CreateSlotCylinder reads symbOrder and rayCasters, so both must be
 * filled before it runs. A spin is a routine that waits for one tween after another; their updates
 * turn the drum and re-label tiles, and each finished turn is then booked into topSector_ and
 * restSteps_. Labels are counted from topSector_, so re-labelling has to come before that booking.
 * LateUpdate works from wherever the tiles then are and sets their colour and clipping.
 */
#include "core/SlotGroupBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "anim/SimpleTween.h"
#include "core/RayCaster.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/SpriteRenderer.h"

namespace Vexo {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A vertical shadow: clear in the middle, darkest at the top and bottom edges.
SpritePtr WindowShadeSprite() {
    constexpr int height = 128;
    Image image(4, height);
    for (int y = 0; y < height; ++y) {
        // v is the distance from the middle row, 0 to 1: row 0 gives 0.992 and row 63 gives 0.008.
        // The power keeps the middle clear, as half way out the alpha is only about 0.16.
        const float v = std::fabs((static_cast<float>(y) + 0.5f) / height * 2.0f - 1.0f);
        const Color c(0, 0, 0, std::pow(v, 2.6f));
        for (int x = 0; x < image.width; ++x) image.SetPixel(x, y, c);
    }
    return Sprite::FromImage(std::move(image), "WindowShade", 1.0f);
}

std::string TileName(int index) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "SlotSymbol: %02d", index);
    return buffer;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

float SlotGroupBehavior::DrumRadius(int tileCount, float tileSizeY, float gapY) {
    // Below three tiles the half step would reach 90 degrees or more, where the tangent gives no
    // usable radius.
    const float step = 360.0f / static_cast<float>(std::max(tileCount, 3));
    // The tiles are the flat sides of a regular polygon and this is the distance from its axis to
    // a side. Twelve tiles with a pitch of 1 have a half step of 15 degrees, so 0.5 / tan(15°) =
    // 1.866.
    return ((tileSizeY + gapY) * 0.5f) / std::tan(step * kDegToRad * 0.5f);
}

float SlotGroupBehavior::RowLocalY(int row, int windowSize, int tileCount, float tileSizeY, float gapY) {
    const float step = 360.0f / static_cast<float>(std::max(tileCount, 1));
    // The rows are spread evenly about the drum's front. With 3 rows and 12 tiles the bottom row
    // is at -30 degrees, so at radius 1.866 the rows lie at 0.933, 0 and -0.933 from top to
    // bottom.
    const float start = -0.5f * static_cast<float>(std::max(windowSize, 1) - 1) * step;
    const int fromBottom = windowSize - 1 - row;
    return DrumRadius(tileCount, tileSizeY, gapY) * std::sin((start + fromBottom * step) * kDegToRad);
}

GameObject* SlotGroupBehavior::TilesGroup() const { return TilesGroup_.Get(); }

Rect SlotGroupBehavior::WindowRect() const {
    const Vector3 scale = transform().lossyScale();
    const Vector3 origin = transform().position();
    float top = origin.y, bottom = origin.y;
    int rows = 0;
    // Works from the probes' present world positions and skips empty references; the first one
    // found sets both limits.
    for (const Ref<RayCaster>& probe : rayCasters)
        if (const RayCaster* p = probe.Get()) {
            const float y = p->transform().position().y;
            top = rows ? std::max(top, y) : y;
            bottom = rows ? std::min(bottom, y) : y;
            ++rows;
        }
    // One probe or none gives no distance to measure, so the pitch then comes from the tile size.
    // Probes at 1, 0 and -1 give a pitch of 1 and, without padding, a window from -1.5 to 1.5.
    const float pitch = rows > 1 ? (top - bottom) / static_cast<float>(rows - 1) : (settings.tileSizeY + settings.gapY) * std::fabs(scale.y);
    // Before a drum is built, or when no icon has a sprite, the tile counts as square. The
    // absolute scale keeps the width positive on a mirrored reel.
    const float width = ((tileWidth_ > 0 ? tileWidth_ : settings.tileSizeY) + settings.gapY) * std::fabs(scale.x);
    return {origin.x - width * 0.5f - windowPadding, bottom - pitch * 0.5f - windowPadding, width + 2 * windowPadding,
            top - bottom + pitch + 2 * windowPadding};
}

// ---------------------------------------------------------------------------------------------
// Building the drum

void SlotGroupBehavior::CreateSlotCylinder(const std::vector<SlotIcon>& sprites, int tileCount,
                                           const Prefab& tileTemplate) {
    // The old spin must end before its drum is destroyed and the counters below are reset, or it
    // would go on turning and labelling the new one.
    CancelRotation();
    if (GameObject* old = TilesGroup_.Get()) Destroy(*old);
    TilesGroup_ = Ref<GameObject>();
    if (GameObject* old = shade_.Get()) Destroy(*old);
    shade_ = Ref<GameObject>();
    slotSymbols_.clear();
    CurrOrderPosition_ = 0;
    sprites_ = sprites;
    // Restarting the feed makes tile i take strip entry i, which matches CurrOrderPosition_ = 0
    // with tile 0 in the bottom row.
    next_ = 0;
    lastChanged_ = -1;
    tempSectors_ = 0;
    drumAngle_ = 0;
    restSteps_ = 0;
    if (tileCount < 1) {
        Log::Error("Reel '" + gameObject().name() + "' got " + std::to_string(tileCount) +
                   " tiles and builds no drum; give the machine at least one tile per reel (slotTilesCount).");
        // With a count of 0 and no tiles group, the methods that turn or label the drum return
        // early.
        tileCount_ = 0;
        return;
    }
    tileCount_ = tileCount;

    GameObject& drum = GameObject::Create("Reel(" + gameObject().name() + ")", &gameObject());
    drum.transform().SetLocalScale(Vector3::One());
    drum.transform().SetLocalPosition(Vector3::Zero());
    TilesGroup_ = Ref<GameObject>(drum);

    anglePerTileDeg_ = 360.0f / static_cast<float>(tileCount_);
    anglePerTileRad_ = anglePerTileDeg_ * kDegToRad;
    radius_ = ((settings.tileSizeY + settings.gapY) * 0.5f) / std::tan(anglePerTileRad_ * 0.5f);

    // The window is centred on the drum's front: tile 0 sits in the bottom row.
    windowSize_ = static_cast<int>(rayCasters.size());
    // Tile numbers grow upwards: with 3 rows, tiles 0, 1 and 2 fill the window from the bottom,
    // and tile 2 is the top one.
    topSector_ = std::max(windowSize_ - 1, 0);
    startAngle_ = -0.5f * static_cast<float>(std::max(windowSize_, 1) - 1) * anglePerTileDeg_;
    // Pushed back by its radius, the drum has its foremost face at the reel's own depth, since a
    // tile at angle 0 sits at -radius_ inside it.
    drum.transform().SetLocalPosition({0, 0, radius_});

    // Places tile 0 at the height of the bottom probe instead of the computed angle. At radius 2 a
    // probe at -1 gives asin(-0.5) = -30 degrees; a height beyond the radius has no arcsine, so
    // the computed angle stays.
    if (settings.baseLink && !rayCasters.empty()) {
        if (const RayCaster* bottom = rayCasters.back().Get()) {
            const float y = transform().InverseTransformPoint(bottom->transform().position()).y;
            const float drumY = drum.transform().localPosition().y;
            if (y > -radius_ && y < radius_)
                startAngle_ = std::asin((y - drumY) / radius_) * 57.29578f;
            else
                Log::Warning("Base Rc position out of reel radius");
        }
    }

    tileWidth_ = 0;
    for (const SlotIcon& icon : sprites_)
        if (icon.iconSprite) tileWidth_ = std::max(tileWidth_, icon.iconSprite->size().x);

    slotSymbols_.reserve(static_cast<size_t>(tileCount_));
    for (int i = 0; i < tileCount_; ++i) {
        GameObject& tile = Instantiate(tileTemplate, &drum, transform().position());
        const float a = startAngle_ + static_cast<float>(i) * anglePerTileDeg_;
        tile.transform().SetLocalPosition({0, radius_ * std::sin(a * kDegToRad), -radius_ * std::cos(a * kDegToRad)});
        tile.transform().SetLocalScale(Vector3::One());
        // Tilting by the same angle as the position keeps the tile's -z side pointing away from
        // the axis, which LateUpdate relies on to tell front from back.
        tile.transform().SetLocalEulerAngles({a, 0, 0});
        tile.SetName(TileName(i));
        SlotSymbol* symbol = tile.GetComponentInChildren<SlotSymbol>(true);
        if (!symbol) {
            Log::Warning("The tile template of reel '" + gameObject().name() +
                         "' has no SlotSymbol; one is added. Give the template a SlotSymbol, a SpriteRenderer and a BoxCollider2D.");
            symbol = &tile.AddComponent<SlotSymbol>();
        }
        slotSymbols_.emplace_back(*symbol);
    }
    for (int i = 0; i < tileCount_; ++i) Label(i);
    // The feed continues after this tile, so the next one to be re-labelled is tile 0.
    lastChanged_ = tileCount_ - 1;

    // The shadow lies over the tiles, in their layer.
    GameObject& shade = GameObject::Create("WindowShade", &gameObject());
    SpriteRenderer& shadeRenderer = shade.AddComponent<SpriteRenderer>(WindowShadeSprite());
    if (const SlotSymbol* first = slotSymbols_.front().Get()) {
        shadeRenderer.sortingLayer = first->GetSortingLayerID();
        shadeRenderer.sortingOrder = first->GetSortingOrder() + 1;
    }
    shade_ = Ref<GameObject>(shade);

    SymbProbabilities_ = GetReelSymbHitPropabilities(sprites_);
    CurrOrderPosition_ = 0;

    const int length = static_cast<int>(symbOrder.size());
    // Runs last, because it needs the finished tiles, their first labels and the counters set
    // above.
    if (settings.randomStartPosition && length > 0) ShowOrderPosition(Random::Range(0, length));
    if (settings.debugreel) MarkTopTile();
}

void SlotGroupBehavior::ShowOrderPosition(int position) {
    const int length = static_cast<int>(symbOrder.size());
    if (length <= 0 || tileCount_ <= 0) return;
    CancelRotation();
    // The second modulo brings negative positions into range: with 20 entries, -1 becomes 19.
    const int p = ((position % length) + length) % length;
    NextOrderPosition_ = p;
    // Even the position already shown counts as a whole strip away, so the feed and the top move
    // by matching amounts in that case too.
    const float theta = GetAngleToNextSymb(p);
    // Re-label first, counting from the rows the drum rests at, then move the top along.
    tempSectors_ = 0;
    WrapSymbolTape(-theta);
    AdvanceTop(Steps(theta));
    SnapDrum();
    CurrOrderPosition_ = p;
}

// Takes the next entry from the feed and shows it on the tile. The entry is used up even if the
// tile is gone or the id is bad, which keeps later tiles on their right entries; a tile with a bad
// id keeps its former picture.
void SlotGroupBehavior::Label(int tile) {
    const int position = GetNextSymb();
    if (symbOrder.empty()) return;
    const int id = symbOrder[static_cast<size_t>(position)];
    SlotSymbol* symbol = slotSymbols_[static_cast<size_t>(tile)].Get();
    if (!symbol) return;
    if (id < 0 || id >= static_cast<int>(sprites_.size())) {
        Log::Error("Reel '" + gameObject().name() + "': strip entry " + std::to_string(position) + " is symbol id " +
                   std::to_string(id) + ", but the machine has " + std::to_string(sprites_.size()) +
                   " symbols. Fix the strip.");
        return;
    }
    symbol->SetIcon(sprites_[static_cast<size_t>(id)], id);
}

void SlotGroupBehavior::MarkTopTile() {
    // The old marker goes first, so that one tile at most carries the "Top" name.
    for (size_t i = 0; i < slotSymbols_.size(); ++i)
        if (SlotSymbol* s = slotSymbols_[i].Get())
            if (s->gameObject().name().find("Top") != std::string::npos)
                s->gameObject().SetName(TileName(static_cast<int>(i)));
    if (topSector_ >= 0 && topSector_ < static_cast<int>(slotSymbols_.size()))
        if (SlotSymbol* top = slotSymbols_[static_cast<size_t>(topSector_)].Get())
            top->gameObject().SetName("Top - " + top->gameObject().name());
}

// ---------------------------------------------------------------------------------------------
// Tape mechanics

int SlotGroupBehavior::GetNextSymb() {
    const int length = static_cast<int>(symbOrder.size());
    const int position = length > 0 ? next_ % length : 0;
    ++next_;
    return position;
}

// Assumes a position within the strip. On a strip of 20 with 30 degrees per tile, going from 18 to
// 2 is -16 + 20 = 4 steps, or 120 degrees; staying on 18 is 20 steps, never 0.
float SlotGroupBehavior::GetAngleToNextSymb(int position) const {
    int steps = position - CurrOrderPosition_;
    if (CurrOrderPosition_ >= position) steps += static_cast<int>(symbOrder.size());
    return static_cast<float>(steps) * anglePerTileDeg_;
}

// A count without direction, so callers may pass the turn with either sign. Rounding absorbs float
// error and also means a step counts from half way: at 30 degrees per tile, 44 gives 1 and 45
// gives 2.
int SlotGroupBehavior::Steps(float degrees) const {
    if (!(anglePerTileDeg_ > 0)) return 0;
    return static_cast<int>(std::labs(std::lround(degrees / anglePerTileDeg_)));
}

// Books a finished turn: the drum moves down, so a higher tile becomes the top. With 12 tiles and
// tile 2 on top, 25 steps leave 1 after the modulo and tile 3 on top.
void SlotGroupBehavior::AdvanceTop(int steps) {
    if (tileCount_ <= 0) return;
    topSector_ = (topSector_ + steps % tileCount_) % tileCount_;
    restSteps_ = (restSteps_ + steps % tileCount_) % tileCount_;
}

// Walks up from the window's top row to two tiles above the row that dA reaches. It passes tiles
// until it meets lastChanged_ and labels those after it. On a new drum of 12 with 3 rows the walk
// starts at tile 2 and must pass tile 11, so tile 0 gets entry 12 at the eighth step.
void SlotGroupBehavior::WrapSymbolTape(float dA) {
    if (tileCount_ <= 0) return;
    const int a = Steps(dA);
    bool found = false;
    for (int i = topSector_ + tempSectors_; i < topSector_ + a + 3; ++i) {
        const int tile = i % tileCount_;
        // Remembers where the walk stopped, so the next update resumes on that tile. A long frame
        // that skips several steps still feeds each entry in order, and a repeated call with the
        // same angle labels nothing new.
        tempSectors_ = i - topSector_;
        if (found) {
            Label(tile);
            lastChanged_ = tile;
            if (settings.debugreel)
                DebugLog("tile " + std::to_string(tile) + " gets strip entry " +
                         std::to_string(symbOrder.empty() ? 0 : (next_ - 1) % static_cast<int>(symbOrder.size())));
        } else {
            found = tile == lastChanged_;
        }
    }
}

// Takes a change in degrees, not an absolute angle. Negative values move the front of the drum
// down.
void SlotGroupBehavior::TurnDrum(float degrees) {
    GameObject* drum = TilesGroup_.Get();
    if (!drum) return;
    drumAngle_ = std::fmod(drumAngle_ + static_cast<double>(degrees), 360.0);
    drum->transform().SetLocalEulerAngles({static_cast<float>(drumAngle_), 0, 0});
}

// Sets the angle from the whole steps booked by AdvanceTop, dropping what the tweens left over.
// Three steps on a drum of 12 give -90 degrees.
void SlotGroupBehavior::SnapDrum() {
    GameObject* drum = TilesGroup_.Get();
    if (!drum) return;
    drumAngle_ = std::fmod(-static_cast<double>(restSteps_) * (360.0 / tileCount_), 360.0);
    drum->transform().SetLocalEulerAngles({static_cast<float>(drumAngle_), 0, 0});
}

// ---------------------------------------------------------------------------------------------
// Spinning

void SlotGroupBehavior::NextRotateCylinderEase(EaseAnim mainRotType, EaseAnim inRotType, EaseAnim outRotType,
                                               float mainRotTime, float mainRotateTimeRandomize, float inRotTime,
                                               float outRotTime, float inRotAngle, float outRotAngle,
                                               int nextOrderPosition, std::function<void()> rotCallBack) {
    if (spinning_) CancelRotation();
    const int length = static_cast<int>(symbOrder.size());
    int target = settings.simulate ? settings.simPos : nextOrderPosition;
    // A target beyond the strip would break the distance count of every later spin.
    if (target != -1 && length > 0) target = ((target % length) + length) % length;
    NextOrderPosition_ = target;

    // The settings are a public field that code may change at any time, so they are brought into
    // range again for each spin.
    ReelSettings::Table().Clamp(settings);
    // A percentage turned into a fraction: 20 with a start delay of 0.5 gives a delay between 0.4
    // and 0.6.
    const float spread = static_cast<float>(settings.spinStartRandomize) / 100.0f;
    // Local copies, kept to the motion's ranges.
    ReelMotionSettings motion;
    motion.inRotTime = inRotTime;
    motion.outRotTime = outRotTime;
    motion.inRotAngle = inRotAngle;
    motion.outRotAngle = outRotAngle;
    ReelMotionSettings::Table().Clamp(motion);
    SpinMotion m;
    m.mainType = mainRotType;
    m.inType = inRotType;
    m.outType = outRotType;
    m.mainTime = mainRotTime;
    m.mainTimeRandomize = mainRotateTimeRandomize;
    m.startDelay = Random::Range(settings.spinStartDelay * (1 - spread), settings.spinStartDelay * (1 + spread));
    m.inTime = motion.inRotTime;
    m.outTime = motion.outRotTime;
    m.inAngle = motion.inRotAngle;
    m.outAngle = motion.outRotAngle;

    // The walk in WrapSymbolTape counts from the present top tile, so whatever an earlier turn
    // left here must not carry over.
    tempSectors_ = 0;
    // Set before the routine starts, since Spin itself clears it at the end.
    spinning_ = true;
    DebugLog("spin to " + std::to_string(target) + " from " + std::to_string(CurrOrderPosition_));
    motion_ = StartRoutine(Spin(m, std::move(rotCallBack)));
}

// Both parameters are taken by value because the routine outlives the call that starts it. The
// three turns add up exactly: +inAngle, then -(angleX + outAngle + inAngle), then +outAngle, which
// leaves -angleX.
Routine SlotGroupBehavior::Spin(SpinMotion m, std::function<void()> rotCallBack) {
    // The tweens are tied to the reel's object, the same one CancelRotation uses to stop them.
    const Ref<GameObject> tag(gameObject());

    // Wind-up: the drum first swings back up a little.
    co_await WaitCallback([&](WaitCallback::Resume resume) {
        SimpleTween::Value(tag, 0, m.inAngle, m.inTime)
            .SetEase(m.inType)
            .SetDelay(m.startDelay)
            .SetOnUpdate(DrumTurn())
            .AddCompleteCallBack(std::move(resume));
    });

    while (NextOrderPosition_ == -1) co_await TurnWholeStrip(m.mainTime);

    // Main turn: down to the target plus the whole strips, overshooting by the settle angle.
    const float r = std::clamp(m.mainTimeRandomize, 0.0f, 0.2f);
    // Only the main time is varied, not addRotateTime: 3 seconds with a fraction of 0.1 give 2.7
    // to 3.3 seconds, plus the fixed extra.
    const float mainTime = settings.addRotateTime + Random::Range((1 - r) * m.mainTime, (1 + r) * m.mainTime);
    // Whole strips lengthen the turn without changing where it ends. A target 4 steps away with 2
    // extra strips of 20 is 44 steps, or 1320 degrees at 30 per tile.
    const float angleX = GetAngleToNextSymb(NextOrderPosition_) + anglePerTileDeg_ * static_cast<float>(symbOrder.size()) *
                                                                      static_cast<float>(settings.spinSpeedMultiplier);
    const Ref<SlotGroupBehavior> self(*this);
    co_await WaitCallback([&](WaitCallback::Resume resume) {
        SimpleTween::Value(tag, 0, -(angleX + m.outAngle + m.inAngle), mainTime)
            .SetEase(m.mainType)
            .SetOnUpdate([self, prev = 0.0f, inAngle = m.inAngle, angleX](float v) mutable {
                // The reference is looked up on each update, as the reel may be gone by then.
                SlotGroupBehavior* s = self.Get();
                if (!s) return;
                s->TurnDrum(v - prev);
                prev = v;
                // Labels follow only the real travel. Until v passes -inAngle the drum is undoing
                // the wind-up, and beyond -(inAngle + angleX) it is overshooting, where feeding
                // would run past the target. With inAngle 10, v = -100 counts as 90 degrees.
                if (v >= -(inAngle + angleX) && v < -inAngle) s->WrapSymbolTape(inAngle + v);
            })
            .AddCompleteCallBack(std::move(resume));
    });
    // Feeds what the updates missed, since the last one inside the range may fall short of angleX.
    // It has to precede AdvanceTop, which moves the tile the walk counts from.
    WrapSymbolTape(angleX);
    AdvanceTop(Steps(angleX));
    if (settings.debugreel) MarkTopTile();

    // Settle: swing back onto the row.
    co_await WaitCallback([&](WaitCallback::Resume resume) {
        SimpleTween::Value(tag, 0, m.outAngle, m.outTime)
            .SetEase(m.outType)
            .SetOnUpdate(DrumTurn())
            .AddCompleteCallBack(std::move(resume));
    });
    // Snapping comes after the settle tween, which would otherwise turn the drum off its row
    // again.
    SnapDrum();
    CurrOrderPosition_ = NextOrderPosition_;
    // Cleared before the callback, so that a callback starting the next spin does not cancel the
    // routine it is called from.
    spinning_ = false;
    DebugLog("at rest on " + std::to_string(CurrOrderPosition_));
    if (rotCallBack) rotCallBack();
}

// The tween reports absolute values while TurnDrum wants changes, so the function keeps the
// previous value. It starts at 0, so each tween needs a fresh one.
std::function<void(float)> SlotGroupBehavior::DrumTurn() {
    return [self = Ref<SlotGroupBehavior>(*this), prev = 0.0f](float v) mutable {
        if (SlotGroupBehavior* s = self.Get()) s->TurnDrum(v - prev);
        prev = v;
    };
}

// One whole strip turned while the target is still undecided.
Routine SlotGroupBehavior::TurnWholeStrip(float rotTime) {
    // A whole strip brings the same entry back to the bottom row, so CurrOrderPosition_ stays
    // valid. Spin looks at the target only between these turns; one set in the middle takes effect
    // when the turn is complete.
    const float full = anglePerTileDeg_ * static_cast<float>(symbOrder.size());
    const Ref<SlotGroupBehavior> self(*this);
    co_await WaitCallback([&](WaitCallback::Resume resume) {
        SimpleTween::Value(Ref<GameObject>(gameObject()), 0, -full, rotTime)
            .SetOnUpdate([self, prev = 0.0f](float v) mutable {
                SlotGroupBehavior* s = self.Get();
                if (!s) return;
                s->TurnDrum(v - prev);
                prev = v;
                s->WrapSymbolTape(v);
            })
            .AddCompleteCallBack(std::move(resume));
    });
    WrapSymbolTape(full);
    // The next turn counts from the new top, so the walk starts over. With 20 entries on 12 tiles
    // the top moves on by 8 tiles.
    tempSectors_ = 0;
    AdvanceTop(static_cast<int>(symbOrder.size()));
}

void SlotGroupBehavior::SetNextOrder(int r) {
    if (NextOrderPosition_ != -1) return;
    const int length = static_cast<int>(symbOrder.size());
    // Here -1 wraps to the last entry like any other negative number, so with a filled strip this
    // call always decides the target.
    NextOrderPosition_ = length > 0 ? ((r % length) + length) % length : r;
}

void SlotGroupBehavior::CancelRotation() {
    // The routine is stopped before its tweens, so it cannot go on to the next stage. The drum
    // stays at the angle it had, and CurrOrderPosition_ still names the last completed stop.
    StopRoutine(motion_);
    motion_ = {};
    SimpleTween::Cancel(Ref<GameObject>(gameObject()), false);
    spinning_ = false;
}

// ---------------------------------------------------------------------------------------------
// The window

bool SlotGroupBehavior::HasSymbolInAnyRayCaster(int symbID, std::vector<Ref<SlotSymbol>>& symbols) const {
    // Emptied first, so the list holds this call's matches alone; empty probes and rows without a
    // symbol are skipped.
    symbols.clear();
    for (const Ref<RayCaster>& probe : rayCasters)
        if (const RayCaster* p = probe.Get())
            if (SlotSymbol* s = p->GetSymbol(); s && s->IconID() == symbID) symbols.emplace_back(*s);
    return !symbols.empty();
}

std::vector<float> SlotGroupBehavior::GetReelSymbHitPropabilities(const std::vector<SlotIcon>& sprites) const {
    if (sprites.empty()) return {};
    std::vector<float> shares(sprites.size(), 0.0f);
    if (symbOrder.empty()) return shares;
    for (int id : symbOrder)
        if (id >= 0 && id < static_cast<int>(shares.size())) shares[static_cast<size_t>(id)] += 1.0f;
    // Divides by the full strip length, so entries with an id out of range lower the sum below 1.
    // A symbol found 4 times on a strip of 20 gets 0.2.
    for (float& share : shares) share /= static_cast<float>(symbOrder.size());
    return shares;
}

void SlotGroupBehavior::CreateTriples() {
    triples_.clear();
    const size_t length = symbOrder.size();
    // Each stop takes its own entry and the two after it, in the window's order from the bottom
    // row up, wrapping at the end: on a strip of 5, stop 4 gives entries 4, 0 and 1. A changed
    // strip needs a new call.
    for (size_t i = 0; i < length; ++i)
        triples_.emplace_back(std::vector<int>{symbOrder[i], symbOrder[(i + 1) % length], symbOrder[(i + 2) % length]},
                              static_cast<int>(length) - 1);
}

Triple SlotGroupBehavior::GetRandomTriple() const {
    // Without triples, before CreateTriples or with an empty strip, the result is a default
    // Triple.
    if (triples_.empty()) return {};
    return triples_[static_cast<size_t>(Random::Range(0, static_cast<int>(triples_.size())))];
}

// ---------------------------------------------------------------------------------------------
// Hooks

void SlotGroupBehavior::LateUpdate() {
    if (!TilesGroup_) return;
    const Rect window = WindowRect();
    const float centreY = window.y + window.height * 0.5f;
    // The lower limit keeps the division for the shading defined when the window has no height.
    const float half = std::max(window.height * 0.5f, 1e-4f);
    const float shadeAmount = std::clamp(edgeShade, 0.0f, 1.0f);
    const std::optional<Rect> clip = clipToWindow ? std::optional<Rect>(window) : std::nullopt;
    PlaceWindowShade(window);
    for (const Ref<SlotSymbol>& ref : slotSymbols_) {
        SlotSymbol* symbol = ref.Get();
        if (!symbol) continue;
        SpriteRenderer* r = symbol->sR.Get();
        if (!r) continue;
        // The tile's face points along its own -z: towards the camera while the z axis points away.
        const Matrix4& m = symbol->transform().localToWorldMatrix();
        // This element is the z part of the tile's own z axis in world space: positive on the
        // front half of the drum, near 0 when the tile is seen edge-on, negative at the back.
        const bool facing = m.m[2][2] > 1e-4f;
        const Rect b = r->bounds();
        const bool inWindow = !clipToWindow || (b.xMax() > window.x && b.x < window.xMax() && b.yMax() > window.y &&
                                                b.y < window.yMax());
        // t is 0 at the window's centre and stops at 1 from its edge outwards. With edgeShade 0.25
        // a tile half way out keeps 0.9375 of its brightness and one at the edge 0.75.
        const float t = std::min(std::fabs(b.Center().y - centreY) / half, 1.0f);
        const float shade = 1.0f - shadeAmount * t * t;
        // Starts from the symbol's tint, not from the renderer's colour, which already holds the
        // last frame's shade and would grow darker every frame.
        Color c = symbol->tint;
        c.r *= shade;
        c.g *= shade;
        c.b *= shade;
        // Tiles on the back of the drum are hidden even when clipToWindow is off.
        if (!(facing && inWindow)) c.a = 0;
        r->color = c;
        r->SetClipRect(clip);
    }
}

void SlotGroupBehavior::PlaceWindowShade(const Rect& window) {
    GameObject* shade = shade_.Get();
    if (!shade) return;
    SpriteRenderer* r = shade->GetComponent<SpriteRenderer>();
    if (!r || !r->sprite) return;
    r->color = Color(1, 1, 1, std::clamp(windowShadeAlpha, 0.0f, 1.0f));
    const Vector2 size = r->sprite->size();
    const Vector3 parentScale = transform().lossyScale();
    // Turns a wanted world size into a local scale: 6 units from a sprite of 2 under a parent
    // scaled 1.5 is 2. A zero scale or an empty sprite gives 0 instead of a division by zero.
    auto ratio = [](float want, float have, float parent) { return parent != 0 && have > 0 ? want / have / parent : 0.0f; };
    shade->transform().SetLocalScale({ratio(window.width, size.x, parentScale.x), ratio(window.height, size.y, parentScale.y), 1});
    shade->transform().SetPosition({window.Center().x, window.Center().y, transform().position().z});
}

// A spin cut off here does not go on when the reel is enabled again, and its rotCallBack does not
// run.
void SlotGroupBehavior::OnDisable() { CancelRotation(); }

void SlotGroupBehavior::OnDestroy() { CancelRotation(); }

void SlotGroupBehavior::OnValidate() {
    ReelSettings::Table().Clamp(settings);
}

// The text is put together before this test, so WrapSymbolTape, which runs on tween updates,
// checks debugreel itself first.
void SlotGroupBehavior::DebugLog(const std::string& line) const {
    if (settings.debugreel) Log::Info("Reel '" + gameObject().name() + "': " + line);
}

} // namespace Vexo
