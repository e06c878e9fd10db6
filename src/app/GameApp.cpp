/*
 * Runs the game from engine creation to exit code, with or without a window. Both ways build an
 * Engine, hand it a clock, audio and other services, and then call Prepare, which locks the data
 * folder, opens the settings and loads the first scene; the services go in first so that they are
 * in place when that scene loads. Headless, a local step function moves the engine and the clock
 * together by a fixed time, for a script, for autoplay or for a number of frames. A picture takes
 * three moves in order: request a capture, run a frame, take the result.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include "app/UnsavedProgressNotice.h"
#include "app/ScriptPlayer.h"
#include "content/AutoPlayer.h"
#include "content/GameScenes.h"
#include "content/MachineRtp.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/DesktopSystemServices.h"
#include "platform/RenderSystem.h"
#include "platform/SandboxStore.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlGraphics.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserFrameLoop.h"
#include "platform/web/BrowserSystemServices.h"
#endif

namespace Vexo {

namespace {

// Headless, a fixed clock moves with game time so reward timers run the same way every time.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(DateTime start) : clock_(start) {}
    DateTime Now() const override { return clock_.Now(); }
    double MonotonicSeconds() const override { return clock_.MonotonicSeconds(); }
    // RunHeadless calls this after each engine step with the same dt, so a frame sees the time at
    // which it began. The first frame sees the start time itself, and 60 steps of 1/60 s bring the
    // clock about one second further.
    void Advance(double seconds) { clock_.Advance(seconds); }

private:
    ManualClock clock_;
};

} // namespace

int GameApp::Run() {
    Log::SetVerbose(options_.verbose);
    return options_.headless ? RunHeadless() : RunWindowed();
}

// Needs a live Engine, because it reaches it through Engine::Instance(). A false return means the
// reason is already on stderr, and both callers then exit with 1.
bool GameApp::Prepare() {
    Engine& engine = Engine::Instance();
    SandboxStore::Options store;
    // The command line must already hold a mode that ParseMode accepts, since the result is
    // dereferenced directly.
    store.mode = *SandboxStore::ParseMode(options_.store);
    engine.SetPurchases(std::make_unique<SandboxStore>(store));
    const std::string folder = options_.dataDir.empty() ? UserDataFolder("vexo-slots") : options_.dataDir;
    // Comes before the lock and the database, which both work on this folder.
    EnsureFolder(folder);
    // Held for the whole run: a second copy on the same folder would write its stale values over
    // this one's save.
    folderLock_ = std::make_unique<DataFolderLock>(folder);
    if (folderLock_->GetState() == DataFolderLock::State::HeldByOther) {
        // The process number goes into the message only when it is above zero; otherwise the
        // sentence reads on without it.
        const long owner = folderLock_->OwnerProcess();
        std::fprintf(stderr,
                     "slots: the data folder %s is in use by another copy of the game%s; close that copy first, "
                     "or give this one another --data-dir.\n",
                     folder.c_str(), owner > 0 ? (" (process " + std::to_string(owner) + ")").c_str() : "");
        return false;
    }
    // A folder that cannot be locked does not end the run, unlike one held by another copy. The
    // player gets a warning and the game goes on with the store unguarded.
    if (folderLock_->GetState() == DataFolderLock::State::Unavailable)
        Log::Warning("Data folder " + folder + " cannot be locked (" + folderLock_->Reason() + ", " +
                     folderLock_->Path() + "); make sure no other copy of the game uses it.");
    auto settings = std::make_unique<SqliteSettingsStore>(SqliteSettingsStore::DefaultPath(folder));
    // Asked before the move below, after which this pointer is empty.
    const bool saves = settings->IsFileBacked();
    engine.SetSettings(std::move(settings));
    if (!saves) {
        // The store has logged why; the player hears it once too.
        GameObject& notice = GameObject::Create("Unsaved Progress Notice");
        // The first scene is loaded further down, and the notice has to survive that load to be
        // seen.
        DontDestroyOnLoad(notice);
        notice.AddComponent<UnsavedProgressNotice>();
    }

    GameSetup setup{options_.machine, options_.scene, options_.autoplay, options_.headless};
    int first = 0;
    std::string error;
    // On success `first` receives the scene to load, so LoadScene must come after this call.
    if (!GameScenes::Register(engine, setup, first, error)) {
        std::fprintf(stderr, "slots: %s\n", error.c_str());
        return false;
    }
    SceneManager::LoadScene(first);
    return true;
}

// Expects a capture requested before the last frame. Without --screenshot there is nothing to do
// and the result is success; a missing capture and a failed write both give false, with different
// messages.
bool GameApp::SaveScreenshot() {
    if (options_.screenshot.empty()) return true;
    auto image = Engine::Instance().renderSystem().TakeCapture();
    std::string error;
    if (!image || !image->SavePng(options_.screenshot, &error)) {
        std::fprintf(stderr, "slots: --screenshot: could not write '%s': %s\n", options_.screenshot.c_str(),
                     image ? error.c_str() : "no frame was drawn");
        return false;
    }
    return true;
}

int GameApp::RunHeadless() {
    // A fixed default seed makes two headless runs with the same options draw the same random
    // numbers; the window takes a fresh seed instead.
    const uint32_t seed = options_.seed.value_or(1);
    Engine engine(Engine::Options{seed});
    SteppedClock* clock = nullptr;
    {
        auto owned = std::make_unique<SteppedClock>(options_.clock.empty() ? DateTime{2026, 1, 1, 12, 0, 0}
                                                                            : *DateTime::Parse(options_.clock));
        // The engine takes ownership, and this plain pointer is kept so that the step function can
        // advance the clock. It is valid as long as the local engine lives.
        clock = owned.get();
        engine.SetClock(std::move(owned));
    }
    auto audio = std::make_unique<HeadlessAudioDevice>();
    HeadlessAudioDevice& sound = *audio;
    // Recording starts before the engine gets the device, so sound from the loading of the first
    // scene is included.
    if (!options_.recordMix.empty()) sound.StartRecording();
    engine.SetAudio(std::move(audio));
    // The screen has the window's shape from the start, though the picture is made only when asked.
    engine.FitScreen({static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)});
    if (!Prepare()) return 1;

    // Only the last frame is drawn: nothing in the game depends on drawing, and software
    // drawing of every frame would make long headless runs slow.
    const bool wantPicture = !options_.screenshot.empty();
    // Only asks for the picture; the next step draws it. The graphics are created at the first
    // request and reused after that, so a run without pictures never creates them.
    auto capture = [&] {
        if (!engine.graphics())
            engine.SetGraphics(SdlGraphics::CreateHeadless(options_.windowWidth, options_.windowHeight));
        engine.renderSystem().RequestCapture(RenderSystem::CaptureSize::Output);
    };
    auto step = [&] {
        engine.Step(options_.dt);
        clock->Advance(options_.dt);
    };

    if (!options_.script.empty()) {
        ScriptPlayer::Host host;
        host.dt = options_.dt;
        host.step = step;
        // Builds the setup from the same options as Prepare, so a script searches the machine that
        // the scenes were registered with. An unknown scene gives nullopt, which force-win reports
        // as an error.
        host.machineOf = [this](const std::string& sceneName) -> std::optional<RtpMachine> {
            const GameSetup setup{options_.machine, options_.scene, options_.autoplay, options_.headless};
            std::optional<MachineDef> def = GameScenes::FindMachine(setup, sceneName);
            if (!def) return std::nullopt;
            return MachineRtp::FromDef(*def);
        };
        host.screenshot = [&](const std::string& file, std::string& error) {
            capture();
            // The picture costs one frame of game time, so a screenshot command also moves the
            // script's game on by one dt.
            step();
            auto image = engine.renderSystem().TakeCapture();
            if (!image) {
                error = "no frame was drawn";
                return false;
            }
            return image->SavePng(file, &error);
        };
        ScriptPlayer script(std::move(host));
        std::string error;
        // A failed script ends the run here, before the final screenshot or the sound mix is
        // written.
        if (!script.RunFile(options_.script, error)) {
            std::fprintf(stderr, "slots: --script %s\n", error.c_str());
            return 1;
        }
        if (wantPicture) {
            capture();
            step();
        }
    } else if (options_.autoplay > 0) {
        // Runs until the autoplay has played its spins and asks to quit. Without --frames the
        // limit only stops a hang; with --frames and --screenshot it is the frame to picture.
        const long limit = options_.frames > 0 ? options_.frames : static_cast<long>(options_.autoplay) * 20000 + 10000;
        // With --frames a picture or a recording of the first frames may be the point of the run.
        const bool endsAtLimit = (wantPicture || !options_.recordMix.empty()) && options_.frames > 0;
        for (long i = 0; i < limit && !engine.QuitRequested(); ++i) {
            // Requested just before the last frame of the limit: with --frames 100 that is i = 99,
            // the hundredth step.
            if (wantPicture && endsAtLimit && i + 1 == limit) capture();
            step();
        }
        if (!engine.QuitRequested()) {
            if (GameObject* object = GameObject::Find("AutoPlayer"))
                if (AutoPlayer* autoPlayer = object->GetComponent<AutoPlayer>())
                    autoPlayer->StopEarly("the run ended at frame " + std::to_string(limit));
            // Reaching a limit the user asked for counts as success if the files are written, so
            // the engine's exit code is not looked at here.
            if (endsAtLimit) return SaveScreenshot() && SaveMix(sound) ? 0 : 1;
            std::fprintf(stderr, "slots: --autoplay: the frame limit was reached before every spin was played\n");
            return 1;
        }
        // The spins ended before the limit, so no frame has been captured yet; one more is run for
        // the picture.
        if (wantPicture) {
            capture();
            step();
        }
    } else {
        // Without --frames a plain headless run takes 60 frames, one second at the default dt.
        const long frames = options_.frames > 0 ? options_.frames : 60;
        for (long i = 0; i < frames && !engine.QuitRequested(); ++i) {
            if (wantPicture && i + 1 == frames) capture();
            step();
        }
    }
    // Saved before the exit code is checked, so a run that stopped early still leaves its picture
    // and sound. The mix is written only if the screenshot step succeeded.
    const bool saved = SaveScreenshot() && SaveMix(sound);
    if (engine.ExitCode() != 0) return engine.ExitCode(); // autoplay stopped before every spin was played
    return saved ? 0 : 1;
}

bool GameApp::SaveMix(const HeadlessAudioDevice& sound) {
    if (options_.recordMix.empty()) return true;
    const std::vector<float>& mixed = sound.MixedSamples();
    const std::vector<float>& limited = sound.LimitedSamples();
    // A 16-bit sample at full scale or past it is a clipped one.
    constexpr float kFullScale = 32767.0f / 32768.0f;
    auto peak = [](const std::vector<float>& samples) {
        float p = 0;
        for (const float s : samples) p = std::max(p, std::fabs(s));
        return p;
    };
    auto clipped = [](const std::vector<float>& samples) {
        return std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) >= kFullScale; });
    };
    // Full scale is 0 dB: a peak of 1.0 gives 0, and 0.5 gives about -6.02. Silence has no
    // logarithm, so -200 stands in for it.
    auto dbfs = [](float level) { return level > 0 ? 20.0 * std::log10(static_cast<double>(level)) : -200.0; };
    std::printf("{\"mix_seconds\": %.1f, \"peak_dbfs\": %.2f, \"clipped_samples\": %ld, "
                "\"peak_before_limiter_dbfs\": %.2f, \"clipped_before_limiter\": %ld}\n",
                static_cast<double>(limited.size()) / AudioClip::kSampleRate, dbfs(peak(limited)),
                static_cast<long>(clipped(limited)), dbfs(peak(mixed)), static_cast<long>(clipped(mixed)));
    // The figures are printed and flushed before the file is written, so they appear even if the
    // write fails.
    std::fflush(stdout);
    if (!AudioClip("mix", limited).SaveWav(options_.recordMix)) {
        std::fprintf(stderr, "slots: --record-mix: could not write '%s'\n", options_.recordMix.c_str());
        return false;
    }
    return true;
}

int GameApp::RunWindowed() {
    const uint32_t seed = options_.seed.value_or(std::random_device{}());
    // In a browser the frames run after this returns, so the engine and its input live on the heap.
    auto ownedEngine = std::make_unique<Engine>(Engine::Options{seed});
    Engine& engine = *ownedEngine;
    // Unlike the headless clock, this one is not advanced by any step here, so the game stays at
    // the given time.
    if (!options_.clock.empty()) engine.SetClock(std::make_unique<ManualClock>(*DateTime::Parse(options_.clock)));
    auto graphics = SdlGraphics::CreateWindowed("Vexo Slots", options_.windowWidth, options_.windowHeight,
                                                options_.fullscreen);
    if (!graphics) {
        std::fprintf(stderr, "slots: could not open a window (%s); try --headless\n", SdlGraphics::LastError().c_str());
        return 1;
    }
    // Taken before the move: the engine owns the window from the next line on, and the event pump
    // still needs to reach it.
    SdlGraphics& window = *graphics;
    engine.SetGraphics(std::move(graphics));
    engine.SetAudio(SdlAudioDevice::Create());
#ifdef __EMSCRIPTEN__
    engine.SetSystem(std::make_unique<BrowserSystemServices>());
#else
    engine.SetSystem(std::make_unique<DesktopSystemServices>());
#endif
    if (!Prepare()) return 1;

    // Declared after the engine, so on the desktop it is destroyed first, while the window it
    // refers to still exists.
    auto ownedPump = std::make_unique<SdlEventPump>(window);
    SdlEventPump& pump = *ownedPump;
#ifdef __EMSCRIPTEN__
    // Both stay for the page's lifetime; the browser calls the frame once per display frame.
    ownedEngine.release();
    ownedPump.release();
    BrowserFrameLoop::Start([&engine, &pump](float dt) {
        // Input is polled before the step so that the frame acts on it. A false from the pump
        // skips the step and ends the frame with false, as a quit request does after it.
        if (!pump.Poll(engine.input())) return false;
        engine.Step(dt);
        return !engine.QuitRequested();
    });
    return 0;
#else
    SdlFrameLoop::Run(engine, pump, options_.frames, !options_.screenshot.empty());
    const bool saved = SaveScreenshot();
    // A code set by the game wins over the result of saving the screenshot.
    if (engine.ExitCode() != 0) return engine.ExitCode();
    return saved ? 0 : 1;
#endif
}

} // namespace Vexo
