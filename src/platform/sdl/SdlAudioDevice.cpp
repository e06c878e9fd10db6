#include "platform/sdl/SdlAudioDevice.h"

#include "platform/Log.h"
#include "platform/headless/HeadlessAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace Vexo {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024; // ~23 ms: short enough that a click lands on the tap

// SDL_mixer is process-wide: a second device would share (and close) the first one's output.
bool deviceOpen = false;

float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void AlsaError(const char* file, int line, const char* function, int err, const char* format, ...) {
    if (!Log::Verbose()) return;
    char text[512];
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vsnprintf(text, sizeof text, format, args);
#pragma GCC diagnostic pop
    va_end(args);
    Log::Info(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" + (function ? function : "") +
              "): " + text + (err != 0 ? " (" + std::to_string(err) + ")" : ""));
}
#endif

// Without a sound card libasound prints a screenful of its own lines to stderr before the game
// can say, once and in its words, that it runs silent. Its lines go to the log instead (shown
// with --verbose). Looked up at run time: the game does not link libasound; SDL loads it itself,
// and the handler is set in the one copy both share.
void RouteAlsaLinesToTheLog() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    static bool routed = false;
    if (routed) return;
    routed = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return; // no ALSA, no lines to catch
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaError);
    // Never closed: the handler must stay set for as long as SDL may call into the library.
#endif
}
} // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Create() {
    std::string error;
    if (auto device = Open(error)) return device;
    Log::Warning("No sound output (" + error + "); the game runs silent. Check the sound card or set "
                 "SDL_AUDIODRIVER to a working driver.");
    return std::make_unique<HeadlessAudioDevice>();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (deviceOpen) {
        error = "a sound device is already open";
        return nullptr;
    }
    RouteAlsaLinesToTheLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // Float: SDL mixes it without clipping, so the limiter sees (and tames) the true peaks.
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kOutputChannels, kBufferSamples) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The driver may have picked another rate or layout; clips are converted to what it took.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMaxVoices);
    deviceOpen = true;
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(frequency, format, channels));
    if (format == AUDIO_F32SYS) Mix_SetPostMix(&SdlAudioDevice::LimitMix, device.get());
    return device;
}

SdlAudioDevice::SdlAudioDevice(int frequency, unsigned short format, int channels_)
    : deviceFrequency(frequency), deviceFormat(format), deviceChannels(channels_), limiter(Limiter::kMasterCeilingDb, Limiter::kMasterReleaseSeconds, frequency) {}

void SdlAudioDevice::LimitMix(void* device, unsigned char* stream, int bytes) {
    auto& self = *static_cast<SdlAudioDevice*>(device);
    float* samples = reinterpret_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(float);
    float mixed = self.peakMixed.load(std::memory_order_relaxed), limited = self.peakLimited.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i) mixed = std::max(mixed, std::fabs(samples[i]));
    self.limiter.Process(samples, count / static_cast<std::size_t>(std::max(self.deviceChannels, 1)), self.deviceChannels);
    for (std::size_t i = 0; i < count; ++i) limited = std::max(limited, std::fabs(samples[i]));
    self.peakMixed.store(mixed, std::memory_order_relaxed);
    self.peakLimited.store(limited, std::memory_order_relaxed);
}

SdlAudioDevice::Peaks SdlAudioDevice::MixPeaks() const {
    return {peakMixed.load(std::memory_order_relaxed), peakLimited.load(std::memory_order_relaxed)};
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks) Mix_FreeChunk(entry.chunk);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void SdlAudioDevice::FreeUnusedChunks() {
    // A clip nobody holds any more cannot be playing: every channel keeps its clip alive.
    for (auto it = chunks.begin(); it != chunks.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    FreeUnusedChunks();
    if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk;

    const auto& samples = clip->Samples();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->SampleRate(), deviceFormat, deviceChannels,
                          deviceFrequency) < 0) {
        Log::Warning("Cannot convert sound '" + clip->Name() + "' for the output: " + SDL_GetError());
        return nullptr;
    }
    const int inputBytes = static_cast<int>(samples.size() * sizeof(float));
    Chunk entry;
    entry.clip = clip;
    entry.data.resize(static_cast<std::size_t>(inputBytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(entry.data.data(), samples.data(), static_cast<std::size_t>(inputBytes));
    int outputBytes = inputBytes;
    if (cvt.needed) {
        cvt.buf = entry.data.data();
        cvt.len = inputBytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning("Cannot convert sound '" + clip->Name() + "' for the output: " + SDL_GetError());
            return nullptr;
        }
        outputBytes = cvt.len_cvt;
    }
    entry.data.resize(static_cast<std::size_t>(outputBytes));
    entry.chunk = Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size()));
    if (!entry.chunk) {
        Log::Warning("Cannot load sound '" + clip->Name() + "' into the mixer: " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = entry.chunk;
    chunks.emplace(clip.get(), std::move(entry));
    return chunk;
}

VoiceId SdlAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->SampleCount() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Start muted on a free channel, then set the volume: the first buffer must not sound at the
    // channel's previous level.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kMaxVoices) return 0; // every voice busy
    Mix_Volume(channel, 0);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Cannot play sound '" + clip->Name() + "': " + Mix_GetError());
        return 0;
    }
    Channel& slot = channels[static_cast<std::size_t>(channel)];
    slot.voice = nextId++;
    slot.clip = std::move(clip);
    slot.volume = ClampVolume(volume);
    ApplyVolume(channel);
    return slot.voice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int i = 0; i < kMaxVoices; ++i)
        if (channels[static_cast<std::size_t>(i)].voice == voice) return i;
    return -1;
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const float v = channels[static_cast<std::size_t>(channel)].volume * masterVolume;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels[static_cast<std::size_t>(channel)] = Channel{};
}

void SdlAudioDevice::StopAll() {
    Mix_HaltChannel(-1);
    channels.fill(Channel{});
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel < 0 || Mix_Playing(channel) == 0) return;
    channels[static_cast<std::size_t>(channel)].volume = ClampVolume(volume);
    ApplyVolume(channel);
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    masterVolume = ClampVolume(volume);
    for (int i = 0; i < kMaxVoices; ++i)
        if (channels[static_cast<std::size_t>(i)].voice != 0) ApplyVolume(i);
}

void SdlAudioDevice::Update(float) {
    // Let go of sounds that have ended, so their clips can be freed.
    for (int i = 0; i < kMaxVoices; ++i) {
        Channel& slot = channels[static_cast<std::size_t>(i)];
        if (slot.voice != 0 && Mix_Playing(i) == 0) slot = Channel{};
    }
}

int SdlAudioDevice::ChannelVolume(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0 || Mix_Playing(channel) == 0) return -1;
    return Mix_Volume(channel, -1);
}

} // namespace Vexo
