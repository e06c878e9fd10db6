// Machine files that stretch the reels' geometry and settings, built into real scenes and spun
// through the spin button: what each probe reads must be the tile drawn under it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "content/ThemeArt.h"
#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RandomGenerator.h"
#include "platform/SettingsStore.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "platform/ui/Button.h"
#include "scene/ScenePlayer.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"
#include "wins/DotLineRenderer.h"
#include "wins/GradientLineRenderer.h"
#include "wins/LineBehavior.h"
#include "wins/LinesController.h"

using namespace Vexo;

namespace {

// Symbols 0-8; reel i's strip holds only its own three symbols, so a probe that reads another
// reel's tile shows at once.
std::string Machine(const std::string& reels, const std::string& extra = "") {
    // The reels text fills the "reels" array as it stands, so the caller writes the commas between
    // its reels. The extra text lands inside reelMotion right after outRotTime, so it has to open
    // with a comma, as in ", "slotTilesCount": 5". Short turn times with no random part keep each
    // spin to a few frames.
    return R"({
  "id": "geometry", "name": "Geometry",
  "symbols": [
    {"name": "a0", "glyph": "A"}, {"name": "a1", "glyph": "B"}, {"name": "a2", "glyph": "C"},
    {"name": "b0", "glyph": "D"}, {"name": "b1", "glyph": "E"}, {"name": "b2", "glyph": "F"},
    {"name": "c0", "glyph": "G"}, {"name": "c1", "glyph": "H"}, {"name": "c2", "glyph": "I"}
  ],
  "winSymbolBehaviors": [{"winTag": "spritescale", "type": "scale"}],
  "reels": [)" + reels + R"(],
  "linesController": {"createAllPossibleLines": true},
  "payTable": [{"line": ["a0", "b0", "c0"], "pay": 5}],
  "reelMotion": {"inRotTime": 0.05, "mainRotateTime": 0.3, "mainRotateTimeRandomize": 0, "outRotTime": 0.05)" +
           extra + R"(}
})";
}

// One engine playing one machine scene. The scene is reached through statics such as
// SlotController::CurrentSlot(), so the tests let one stage go out of scope before they build the
// next.
class MachineOnStage {
public:
    // Loads the text, builds the scene and runs frames of 1/30 s until the controls have started.
    // A text that does not load records a failure but cannot end the test from here, so each test
    // checks CurrentSlot() before it touches a reel.
    explicit MachineOnStage(const std::string& text, uint32_t seed = 1) : player(engine, 1.0f / 30) {
        engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
        // Seeded before the scene exists, so whatever the engine's generator draws, from the build
        // onwards, follows from this seed.
        Random::InitState(seed);
        LoadResult loaded = MachineLoader::LoadFromString(text, "geometry.json");
        if (!loaded.Ok()) {
            ADD_FAILURE() << loaded.Error();
            return;
        }
        def = *loaded.machine;
        // The builder holds its own copy of the definition, so it does not depend on this object
        // when the scene manager calls it.
        engine.scenes().AddScene(def.sceneName, [d = def](Scene& scene) { MachineScene::Build(scene, d); });
        SceneManager::LoadScene(0);
        Until([] { return SlotController::CurrentSlot() && SlotControls::Instance() && SlotControls::Instance()->Started(); });
    }

    // Tests the condition before each frame, so one that already holds costs no time; the default
    // 300 frames are 10 s of game time. The condition is asked once more on the way out, so it
    // must bear being called twice in the same frame.
    bool Until(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) player.Frames(1);
        return done();
    }
    SlotController& slot() { return *SlotController::CurrentSlot(); }
    // A message that waits for the player (a level-up) is answered yes, as a player would.
    static void AnswerMessages() {
        // Windows of other kinds, messages already closing and messages whose yes button is
        // missing or inactive are passed over, so this can run every frame without answering a
        // message twice.
        if (SlotGuiController* gui = SlotGuiController::Instance())
            for (PopUpsController* window : gui->PopupsList())
                if (auto* message = dynamic_cast<WarningMessController*>(window); message && !message->close())
                    if (Button* yes = message->yesButton.Get(); yes && yes->gameObject().activeInHierarchy()) yes->Press();
    }
    // at() throws on an index past the last reel instead of reading beyond the list.
    SlotGroupBehavior& reel(size_t i) { return *slot().slotGroupsBeh.at(i).Get(); }

    // Spins through the spin button with every reel forced to its stop; true once the reels
    // stand, before the win show.
    bool SpinTo(const std::vector<int>& stops) {
        // The comma operator answers waiting messages before each idle test; an unanswered one
        // could hold the cycle until the limit of 1800 frames, a full minute.
        if (!Until([this] { return AnswerMessages(), slot().IsIdle(); }, 1800)) return false;
        // Reels beyond the end of the list keep their settings. An empty list on a fresh stage
        // therefore leaves the stops to the machine's own generator, while a stop once forced
        // stays forced for later spins.
        for (size_t i = 0; i < stops.size(); ++i) {
            reel(i).settings.simulate = true;
            reel(i).settings.simPos = stops[i];
        }
        GameObject* button = GameObject::Find(MachineScene::kSpinButton);
        if (!button || !Camera::main()) return false;
        // The button stands in the world, so its position goes through the camera to become the
        // screen point to tap.
        player.TapAt(Camera::main()->WorldToScreenPoint(button->transform().position()).XY());
        // The start is awaited first, for one second at most: a tap that started nothing would
        // otherwise pass at once for a finished spin, since the reels are not spinning then
        // either.
        return Until([this] { return slot().IsSpinning(); }, 30) && Until([this] { return !slot().IsSpinning(); });
    }

    // Declared before the player, which takes the engine in its constructor; members are built in
    // this order and destroyed in reverse.
    Engine engine;
    Testing::ScenePlayer player;
    MachineDef def;
};

// The walk begins at the object itself, so an object counts as being under itself, and it ends at
// the root, whose parent is null.
bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

} // namespace

// Reels of their own sizes: every row of every reel reads its own strip, from the tile whose
// picture covers that row, inside the reel frame.
TEST(MachineFileScene, EachReelIsBuiltFromItsOwnSizes) {
    // The first reel keeps the default tile size and gap, while the others are given much larger
    // and much smaller ones, so geometry shared between reels would put some probe off its tile.
    MachineOnStage stage(Machine(R"(
    {"strip": ["a0", "a1", "a2", "a1", "a2"]},
    {"strip": ["b0", "b1", "b2", "b1", "b2"], "tileSizeY": 6, "gapY": 1.2},
    {"strip": ["c0", "c1", "c2", "c1", "c2"], "tileSizeY": 1.5, "gapY": 0.05})"));
    ASSERT_NE(SlotController::CurrentSlot(), nullptr);
    const Rect frame = GameObject::Find("ReelFrame")->GetComponent<SpriteRenderer>()->bounds();
    // Stop 4 is the last strip entry, so the rows above it wrap round to the start of the strip.
    for (const std::vector<int>& stops : {std::vector<int>{0, 0, 0}, {2, 3, 1}, {4, 1, 3}}) {
        ASSERT_TRUE(stage.SpinTo(stops));
        for (size_t r = 0; r < 3; ++r) {
            SlotGroupBehavior& reel = stage.reel(r);
            const int rows = static_cast<int>(reel.rayCasters.size());
            for (int k = 0; k < rows; ++k) {
                const RayCaster& probe = *reel.rayCasters[static_cast<size_t>(k)].Get();
                const SlotSymbol* tile = probe.GetSymbol();
                ASSERT_NE(tile, nullptr) << "reel " << r << " row " << k;
                // Probe 0 is the top row and the stop is the bottom one. With three rows and stop
                // 4, the top reads entry (4 + 2) % 5 = 1, the middle 5 % 5 = 0 and the bottom 4.
                // symbOrder turns the strip entry into a symbol id.
                const int entry = reel.symbOrder[static_cast<size_t>((stops[r] + rows - 1 - k) % 5)];
                EXPECT_EQ(tile->IconID(), entry) << "reel " << r << " row " << k;
                EXPECT_TRUE(IsUnder(tile->gameObject(), reel.gameObject())) << "reel " << r << " row " << k;
                const Vector2 at = probe.transform().position().XY();
                // The right id alone could come from a tile drawn elsewhere, so the picture itself
                // must cover the probe's position.
                EXPECT_TRUE(tile->GetComponent<SpriteRenderer>()->bounds().Contains(at)) << "reel " << r << " row " << k;
                EXPECT_TRUE(frame.Contains(at)) << "reel " << r << " row " << k;
            }
        }
        // Neighbouring reels do not overlap.
        for (size_t r = 0; r + 1 < 3; ++r)
            EXPECT_LE(stage.reel(r).WindowRect().xMax(), stage.reel(r + 1).WindowRect().x + 1e-3f);
    }
}

// The fewest tiles the loader accepts for each window still read the right strip entries.
TEST(MachineFileScene, TheSmallestAcceptedDrumsReadTheirRows) {
    // From three rows up each case has twice the rows less one, as 9 tiles for 5 rows; a single
    // row still takes 3.
    const struct {
        int rows, tiles;
    } cases[] = {{1, 3}, {3, 5}, {4, 7}, {5, 9}};
    for (const auto& c : cases) {
        const std::string rows = std::to_string(c.rows);
        // Seven entries make the strip longer than a drum of 3 or 5 tiles, equal to one of 7 and
        // shorter than one of 9.
        MachineOnStage stage(Machine(R"({"strip": ["a0", "a1", "a2", "a1", "a2", "a0", "a2"], "rows": )" + rows + R"(},
    {"strip": ["b0", "b1", "b2", "b1", "b2", "b0", "b2"], "rows": )" + rows + R"(},
    {"strip": ["c0", "c1", "c2", "c1", "c2", "c0", "c2"], "rows": )" + rows + "}",
                                     ", \"slotTilesCount\": " + std::to_string(c.tiles)));
        ASSERT_NE(SlotController::CurrentSlot(), nullptr) << c.rows << " rows";
        for (const std::vector<int>& stops : {std::vector<int>{1, 2, 3}, {6, 0, 4}}) {
            ASSERT_TRUE(stage.SpinTo(stops));
            for (size_t r = 0; r < 3; ++r)
                for (int k = 0; k < c.rows; ++k) {
                    const SlotSymbol* tile = stage.reel(r).rayCasters[static_cast<size_t>(k)]->GetSymbol();
                    ASSERT_NE(tile, nullptr);
                    // The same count from the bottom up, now round seven entries: stop 6 with four
                    // rows gives 9 % 7 = 2 at the top and 6 at the bottom.
                    EXPECT_EQ(tile->IconID(), stage.reel(r).symbOrder[static_cast<size_t>((stops[r] + c.rows - 1 - k) % 7)])
                        << c.rows << " rows on " << c.tiles << " tiles, reel " << r << " row " << k;
                }
        }
    }
}

// Settings a file gives are the ones the machine runs with.
TEST(MachineFileScene, TheFileChoosesLineLookGeneratorAndSaving) {
    const std::string reels = R"({"strip": ["a0", "a1", "a2", "a1", "a2", "a0", "a2"]},
    {"strip": ["b0", "b1", "b2", "b1", "b2", "b0", "b2"]}, {"strip": ["c0", "c1", "c2", "c1", "c2", "c0", "c2"]})";
    auto machine = [&](const std::string& renderer, const std::string& generator, bool save) {
        std::string text = Machine(reels, "");
        // The 20 characters replaced are the key with its opening brace. The new text ends in a
        // comma, so createAllPossibleLines follows as the next setting of the same object.
        text.replace(text.find("\"linesController\": {"), 20, "\"linesController\": {\"lineRenderer\": \"" + renderer + "\", ");
        // The last closing brace is that of the whole machine, so these sections become top-level
        // keys after reelMotion, hence the leading comma.
        text.insert(text.rfind('}'), R"(, "jackpots": {"mini": {"count": 7, "start": 77}}, "controller": {"RandomGenerator": ")" +
                                         generator + R"("}, "controls": {"saveData": )" + (save ? "true" : "false") + "}");
        return text;
    };
    // Stops of a few spins after the engine's generator was seeded so.
    auto stopsAfterSeed = [&](const std::string& generator, uint32_t seed) {
        // Each call plays on a new engine, so no generator state passes from one seed to the next.
        MachineOnStage stage(machine("Solid", generator, true), seed);
        std::vector<int> stops;
        for (int spin = 0; spin < 4 && SlotController::CurrentSlot(); ++spin) {
            // No stops are forced, so the generator chooses them. EXPECT is used because gtest's
            // ASSERT macros need a function that returns void, and this lambda returns the stops.
            EXPECT_TRUE(stage.SpinTo({}));
            for (size_t r = 0; r < 3; ++r) stops.push_back(stage.reel(r).CurrOrderPosition());
        }
        return stops;
    };
    // The Mersenne Twister keeps its own sequence; the engine's generator follows its seed.
    EXPECT_EQ(stopsAfterSeed("MersenneTwister", 1), stopsAfterSeed("MersenneTwister", 2));
    // Four spins of three reels give twelve stops to compare, and with both seeds fixed the
    // outcome repeats from run to run.
    EXPECT_NE(stopsAfterSeed("EngineRandom", 1), stopsAfterSeed("EngineRandom", 2));

    {
        MachineOnStage stage(machine("Dot", "EngineRandom", true));
        ASSERT_NE(SlotController::CurrentSlot(), nullptr);
        const auto dotted = stage.slot().gameObject().GetComponentsInChildren<DotLineRenderer>();
        EXPECT_EQ(dotted.size(), 27u); // every way across three reels of three rows
        for (const DotLineRenderer* line : dotted) EXPECT_GT(line->rend.size(), 3u);
        // The fallback of 0 differs from the file's start of 77, so a jackpot that was never
        // stored fails here.
        EXPECT_EQ(stage.engine.settings().GetInt(SlotControls::Instance()->SaveMiniJackPotKey(), 0), 77);
    }
    {
        MachineOnStage stage(machine("Gradient", "EngineRandom", false));
        ASSERT_NE(SlotController::CurrentSlot(), nullptr);
        const auto tubes = stage.slot().gameObject().GetComponentsInChildren<GradientLineRenderer>();
        EXPECT_EQ(tubes.size(), 27u);
        for (const GradientLineRenderer* line : tubes) EXPECT_FALSE(line->rend.empty());
        EXPECT_EQ(SlotControls::Instance()->MiniJackPot(), 77);
        // With saving off the jackpot still starts at 77 in play, but its key must not reach the
        // settings.
        EXPECT_FALSE(stage.engine.settings().HasKey(SlotControls::Instance()->SaveMiniJackPotKey()));
    }
}

// The theme's frame is built around the reels, and a frame of bulbs keeps chasing its lights
// while the machine stands.
TEST(MachineFileScene, TheThemesFrameSurroundsTheReelsAndItsBulbsChase) {
    const std::string reels = R"({"strip": ["a0", "a1", "a2"]}, {"strip": ["b0", "b1", "b2"]}, {"strip": ["c0", "c1", "c2"]})";
    std::string text = Machine(reels);
    // Placed before the "symbols" key, so the fragment ends with a comma instead of starting with
    // one.
    text.insert(text.find("\"symbols\""), R"("theme": {"frame": "Bulbs", "backdrop": "Confetti"}, )");
    MachineOnStage stage(text);
    ASSERT_NE(SlotController::CurrentSlot(), nullptr);
    GameObject* frame = GameObject::Find("ReelFrame");
    ASSERT_NE(frame, nullptr);
    SpriteRenderer* renderer = frame->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->sprite);
    // Wider than the three reels by its band on each side.
    const Vector2 size = renderer->sprite->size();
    // Starting values far outside the scene let the first reel replace both.
    float left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < 3; ++i) {
        const float x = stage.reel(i).transform().position().x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // The span runs between the outer reels' positions and leaves out their own width, so the
    // frame must be strictly wider than span and bands together.
    EXPECT_GT(size.x, right - left + 2 * ThemeArt::FrameMargins(ReelFrameStyle::Bulbs).sides);

    // Pointers are only compared here; a picture shown again adds nothing, so the size counts
    // different pictures.
    std::set<const Sprite*> shown;
    // Two seconds of frames, with the picture noted before each one so that the first counts too.
    for (int i = 0; i < 60; ++i) {
        shown.insert(renderer->sprite.get());
        stage.player.Frames(1);
    }
    EXPECT_EQ(shown.size(), 2u) << "two pictures of the lights, each shown in turn";
}
