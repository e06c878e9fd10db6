#pragma once
#include <functional>
#include <vector>

#include "anim/EaseAnim.h"
#include "core/ReelMotionSettings.h"
#include "core/ReelSettings.h"
#include "core/SlotIcon.h"
#include "core/Triple.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class GameObject;
class RayCaster;
class SlotSymbol;

// One reel: a drum of identical tiles turning about its horizontal axis behind a fixed window of
// rows. The strip (symbOrder) scrolls past the window in order; tiles out of view are re-labelled
// as the drum turns, so the window always shows consecutive strip entries, whatever the sizes of
// strip and drum. The bottom row shows entry CurrOrderPosition, the row above the next one.
//
// Drawing: tiles are tilted on the drum (foreshortened by their renderer), tiles turned away or
// outside the window are not drawn, tiles darken towards the window's top and bottom, and every
// tile is clipped to the window rectangle.
class SlotGroupBehavior final : public Component {
public:
    // ---- Configuration
    std::vector<int> symbOrder;            // the strip: symbol ids
    std::vector<Ref<RayCaster>> rayCasters; // window rows, top to bottom
    ReelSettings settings;

    // ---- The drum's look
    bool clipToWindow = true;  // tiles are cut to WindowRect()
    float windowPadding = 0;   // world units added to the window on every side
    float edgeShade = 0.25f;   // darkening of a tile at the window's top or bottom edge, 0-1
    // A soft shadow over the window, darkest at its top and bottom edges (0: none): the drum's
    // curve falling away from the light.
    float windowShadeAlpha = 0.5f;

    // ---- Building and spinning
    // Builds the drum of tileCount tiles from the template and labels them from the strip.
    void CreateSlotCylinder(const std::vector<SlotIcon>& sprites, int tileCount, const Prefab& tileTemplate);
    // One spin to strip index nextOrderPosition (-1: undecided until SetNextOrder): wind-up, main
    // turn, settle. mainRotateTimeRandomize is a fraction (0.1 for 10 %). rotCallBack runs once
    // when the reel has settled. A spin still running is cancelled first.
    void NextRotateCylinderEase(EaseAnim mainRotType, EaseAnim inRotType, EaseAnim outRotType, float mainRotTime,
                                float mainRotateTimeRandomize, float inRotTime, float outRotTime, float inRotAngle,
                                float outRotAngle, int nextOrderPosition, std::function<void()> rotCallBack);
    // Puts strip index `position` in the bottom row at once, without turning (a spin that was
    // already drawn, shown again). A running spin is cancelled first.
    void ShowOrderPosition(int position);
    // The target of a spin started undecided; ignored once a target is set.
    void SetNextOrder(int r);
    // Stops all motion of this reel at once; no completion runs. Also on disable and destroy.
    void CancelRotation();

    // ---- Tape mechanics
    // The next strip index of the running feed (never reset, so it continues across spins).
    int GetNextSymb();
    // Degrees from the current position to `position`: 1 to strip-length steps.
    float GetAngleToNextSymb(int position) const;
    // Re-labels the tiles the turn dA (degrees so far) has brought up to three places above the window.
    void WrapSymbolTape(float dA);

    // ---- The window
    // Tiles in the window rows showing symbID, top row first; true when there is one.
    bool HasSymbolInAnyRayCaster(int symbID, std::vector<Ref<SlotSymbol>>& symbols) const;
    // Per symbol id: its share of the strip. Empty without symbols.
    std::vector<float> GetReelSymbHitPropabilities(const std::vector<SlotIcon>& sprites) const;
    // The three-row window at every stop position, for the payout calculator.
    void CreateTriples();
    Triple GetRandomTriple() const;
    // The window in world units: from half a row pitch below the bottom probe to half a pitch
    // above the top one, as wide as the widest symbol plus the gap.
    Rect WindowRect() const;
    // Local height of window row `row` (0 = top) on a freshly built drum, where a scene puts the
    // reel's probes.
    static float RowLocalY(int row, int windowSize, int tileCount, float tileSizeY, float gapY);
    // Radius of a drum whose neighbouring tiles lie tileSizeY + gapY apart.
    static float DrumRadius(int tileCount, float tileSizeY, float gapY);

    // ---- State
    int NextOrderPosition() const { return NextOrderPosition_; }
    int CurrOrderPosition() const { return CurrOrderPosition_; }
    const std::vector<Ref<RayCaster>>& RayCasters() const { return rayCasters; }
    const std::vector<float>& SymbProbabilities() const { return SymbProbabilities_; }
    const std::vector<SlotIcon>& sprites() const { return sprites_; }
    const std::vector<Ref<SlotSymbol>>& slotSymbols() const { return slotSymbols_; }
    GameObject* TilesGroup() const;
    int tileCount() const { return tileCount_; }
    float anglePerTileDeg() const { return anglePerTileDeg_; }
    float anglePerTileRad() const { return anglePerTileRad_; }
    float radius() const { return radius_; }
    float startAngle() const { return startAngle_; } // tile 0, degrees
    int windowSize() const { return windowSize_; }
    int topSector() const { return topSector_; }
    int lastChanged() const { return lastChanged_; }
    int tempSectors() const { return tempSectors_; }
    int next() const { return next_; }
    const std::vector<Triple>& triples() const { return triples_; }
    bool IsSpinning() const { return spinning_; }

protected:
    // After the tiles have moved: shading, hiding and clipping of every tile.
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    // One spin's easing, times and angles, as NextRotateCylinderEase settled them.
    struct SpinMotion {
        EaseAnim mainType, inType, outType;
        float mainTime, mainTimeRandomize, startDelay, inTime, outTime, inAngle, outAngle;
    };
    // Wind-up, the whole strips while the target is undecided, main turn, settle; then rotCallBack.
    Routine Spin(SpinMotion m, std::function<void()> rotCallBack);
    Routine TurnWholeStrip(float rotTime);
    // A tween update that turns the drum by the change of the tweened angle.
    std::function<void(float)> DrumTurn();
    void TurnDrum(float degrees);
    void PlaceWindowShade(const Rect& window);
    void SnapDrum();
    void Label(int tile);
    void MarkTopTile();
    int Steps(float degrees) const;
    void AdvanceTop(int steps);
    void DebugLog(const std::string& line) const;

    std::vector<SlotIcon> sprites_;
    std::vector<Ref<SlotSymbol>> slotSymbols_;
    Ref<GameObject> TilesGroup_;
    Ref<GameObject> shade_;
    int tileCount_ = 0;
    float anglePerTileDeg_ = 0, anglePerTileRad_ = 0;
    float radius_ = 0;
    float startAngle_ = 0;
    float tileWidth_ = 0; // widest symbol picture, local units
    int windowSize_ = 0;
    int topSector_ = 0;
    int lastChanged_ = -1;
    int tempSectors_ = 0;
    int next_ = 0;
    int CurrOrderPosition_ = 0;
    int NextOrderPosition_ = 0;
    std::vector<float> SymbProbabilities_;
    RoutineHandle motion_; // the spin in flight
    std::vector<Triple> triples_;
    // The drum's turn: accumulated in double and kept within one revolution, so spins never
    // drift; restSteps_ is where it rests (in tiles turned down) and settling snaps onto it.
    double drumAngle_ = 0;
    int restSteps_ = 0;
    bool spinning_ = false;
};

} // namespace Vexo
