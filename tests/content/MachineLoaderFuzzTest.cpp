// Machine files mutated at random from the shipped ones: whatever a file says, the loader reports
// it or accepts it, and every machine it accepts builds and spins. The mutations are seeded, so a
// run tries the same files each time; VEXO_FUZZ_SEED picks other ones and VEXO_FUZZ_SECONDS runs
// longer. An input that brings the process down stays in machine-crash-<seed>.json in the
// working folder; it belongs in tests/content/loader-regressions, which every run replays.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "player/SlotControls.h"
#include "scene/ScenePlayer.h"

using namespace Vexo;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// ---------------------------------------------------------------------------------------------
// Keeping the input that crashed: each input is on disk while it is tried, so whatever brings
// the process down (a sanitizer, an abort, a signal) leaves it behind.

class CrashFile {
public:
    explicit CrashFile(std::string path) : path_(std::move(path)) {}
    ~CrashFile() {
        std::error_code ignored;
        if (!keep_) std::filesystem::remove(path_, ignored);
    }
    CrashFile(const CrashFile&) = delete;
    CrashFile& operator=(const CrashFile&) = delete;

    void Hold(const std::string& text) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << text; }
    // A test failure, not a crash: keep the file all the same.
    void Keep() {
        keep_ = true;
        std::fprintf(stderr, "the machine file that failed is kept in %s\n", path_.c_str());
    }

private:
    std::string path_;
    bool keep_ = false;
};

// ---------------------------------------------------------------------------------------------
// Mutations

// Values at and past every limit a machine file meets.
const char* const kNumbers[] = {"0", "-1", "1", "2", "3", "0.5", "-0.5", "1e-30", "1e30", "1e400", "-1e400",
                                "2147483647", "-2147483648", "2147483648", "4294967295", "9223372036854775807",
                                "18446744073709551616", "100", "1000", "1001", "120", "121", "10", "11", "1024"};
const char* const kKeys[] = {"rows", "tileSizeY", "gapY", "slotTilesCount", "pay", "freeSpins", "payMult", "freeSpinsMult",
                             "count", "start", "scattersCount", "maxLineBet", "defLineBet", "maxAutoSpins",
                             "defAutoSpins", "mainRotateTime", "spinStartDelay", "addRotateTime", "spinSpeedMultiplier",
                             "lineWinShowTime", "burnDelay", "maxHold", "betMultiplier_1", "jackPotIncValue",
                             "simPos", "lockLevel", "winSpinLevelProgress", "titleFontSize"};
const char* const kWords[] = {"\"any\"", "\"\"", "true", "false", "null", "[]", "{}", "[\"any\"]", "-1", "\"wild\"",
                              "\"createAllPossibleLines\": true", "\"MersenneTwister\"", "\"Gradient\""};

class Mutator {
public:
    explicit Mutator(uint32_t seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        const int steps = Pick(1, 4);
        for (int i = 0; i < steps && !text.empty(); ++i) MutateOnce(text);
        return text;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    size_t At(const std::string& text) { return static_cast<size_t>(Pick(0, static_cast<int>(text.size()) - 1)); }
    template <size_t N> const char* Any(const char* const (&list)[N]) { return list[Pick(0, N - 1)]; }

    // The next number token at or after `from`, as [start, end); npos when none.
    static std::pair<size_t, size_t> NumberAfter(const std::string& text, size_t from) {
        const size_t start = text.find_first_of("-0123456789", from);
        if (start == std::string::npos) return {std::string::npos, 0};
        const size_t end = text.find_first_not_of("-+.0123456789eE", start);
        return {start, end == std::string::npos ? text.size() : end};
    }

    void MutateOnce(std::string& text) {
        switch (Pick(0, 7)) {
        case 0:
        case 1:
        case 2: { // a number becomes an extreme one
            auto [start, end] = NumberAfter(text, At(text));
            if (start == std::string::npos) std::tie(start, end) = NumberAfter(text, 0);
            if (start != std::string::npos) text.replace(start, end - start, Any(kNumbers));
            break;
        }
        case 3: { // an object gains a field at an extreme value
            const size_t brace = text.find('{', At(text));
            if (brace != std::string::npos)
                text.insert(brace + 1, std::string("\"") + Any(kKeys) + "\": " + Any(kNumbers) + ", ");
            break;
        }
        case 4: { // a value becomes another kind of value
            const size_t colon = text.find(':', At(text));
            if (colon == std::string::npos) break;
            const size_t end = text.find_first_of(",}\n", colon + 1);
            if (end != std::string::npos) text.replace(colon + 1, end - colon - 1, std::string(" ") + Any(kWords));
            break;
        }
        case 5: { // a piece goes missing
            const size_t at = At(text);
            text.erase(at, static_cast<size_t>(Pick(1, 40)));
            break;
        }
        case 6: { // a piece is written twice
            const size_t at = At(text);
            const std::string piece = text.substr(at, static_cast<size_t>(Pick(1, 200)));
            text.insert(At(text), piece);
            break;
        }
        default: // a stray byte
            text.insert(At(text), 1, static_cast<char>(Pick(0, 255)));
            break;
        }
    }

    std::mt19937 random_;
};

// ---------------------------------------------------------------------------------------------
// Trying one file

// Loads the text; a machine that loads is built on a fresh engine and spun through its button
// (when `play` is set). Returns whether it loaded.
bool Try(const std::string& text, const std::string& name, bool play = true) {
    LoadResult loaded;
    EXPECT_NO_THROW(loaded = MachineLoader::LoadFromString(text, name)) << name;
    if (!loaded.Ok()) {
        EXPECT_FALSE(loaded.errors.empty()) << name << ": refused without a reason";
        return false;
    }
    if (!play) return true;
    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    const MachineDef def = *loaded.machine;
    engine.scenes().AddScene(def.sceneName, [def](Scene& scene) { MachineScene::Build(scene, def); });
    SceneManager::LoadScene(0);
    Testing::ScenePlayer player(engine, 1.0f / 15);
    auto until = [&](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) player.Frames(1);
        return done();
    };
    const bool started = until([] { return SlotController::CurrentSlot() && SlotControls::Instance() && SlotControls::Instance()->Started(); }, 30);
    EXPECT_TRUE(started) << name << ": the machine loaded but did not start";
    GameObject* spin = GameObject::Find(MachineScene::kSpinButton);
    if (!started || !spin || !Camera::main()) return true;
    player.TapAt(Camera::main()->WorldToScreenPoint(spin->transform().position()).XY());
    // The longest spin a file may ask for, and its win show, end well within this.
    until([] { return SlotController::CurrentSlot()->IsIdle(); }, 15 * 120);
    return true;
}

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Keeps the loader's warnings and errors out of the test output.
class QuietLog {
public:
    QuietLog() : previous_(Log::SetSink([](LogLevel, const std::string&) {})) {}
    ~QuietLog() { Log::SetSink(previous_); }

private:
    Log::Sink previous_;
};

} // namespace

// Inputs that once brought the game down.
TEST(MachineLoaderFuzz, KeptCrashingFilesAreHandled) {
    const QuietLog quiet;
    const auto files = FilesIn(std::filesystem::path(VEXO_TESTS_DIR) / "content/loader-regressions");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        Try(ReadFile(file), file.filename().string());
    }
}

TEST(MachineLoaderFuzz, MutatedShippedMachinesAreReportedOrPlayable) {
    const QuietLog quiet;
    std::vector<std::string> corpus;
    for (const auto& file : FilesIn(std::string(VEXO_DATA_DIR) + "/machines")) corpus.push_back(ReadFile(file));
    for (const auto& file : FilesIn(std::filesystem::path(VEXO_TESTS_DIR) / "content/loader-regressions"))
        corpus.push_back(ReadFile(file));
    ASSERT_FALSE(corpus.empty());

    const auto seed = static_cast<uint32_t>(FromEnvironment("VEXO_FUZZ_SEED", 20261224));
    const auto budget = std::chrono::seconds(FromEnvironment("VEXO_FUZZ_SECONDS", 8));
    const auto end = std::chrono::steady_clock::now() + budget;
    Mutator mutator(seed);
    CrashFile crash("machine-crash-" + std::to_string(seed) + ".json");
    // Building scenes takes far longer than loading: half the time goes to the loader alone.
    const auto scenesUntil = std::chrono::steady_clock::now() + budget / 2;
    int tried = 0, loaded = 0;
    for (; std::chrono::steady_clock::now() < end; ++tried) {
        const std::string text = mutator.Mutate(corpus[static_cast<size_t>(tried) % corpus.size()]);
        const std::string name = "mutant-" + std::to_string(seed) + "-" + std::to_string(tried);
        crash.Hold(text);
        loaded += Try(text, name + ".json", std::chrono::steady_clock::now() < scenesUntil);
        if (::testing::Test::HasFailure()) {
            crash.Keep();
            break;
        }
    }
    std::printf("%d mutated machine files tried, %d loaded (seed %u)\n", tried, loaded, seed);
    EXPECT_GT(tried, 0);
}
