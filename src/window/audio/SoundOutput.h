#pragma once
#include <memory>

namespace engine {
class Engine;
class Log;
} // namespace engine

namespace window {

// Plays every AudioSource of the engine's scenes through OpenAL. Each clip's sound is made
// from its name (ClipSynth) the first time a source names it, one buffer per clip.
class SoundOutput {
public:
    // Opens the default OpenAL device; when none opens, logs one line and stays silent.
    explicit SoundOutput(engine::Log& log);
    // A loopback device (ALC_SOFT_loopback) rendered on demand, for tests and CI; silent (and
    // logged) when the library lacks the extension.
    static std::unique_ptr<SoundOutput> loopback(engine::Log& log, int sampleRate = 44100);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool open() const;
    // After each logic frame: mirrors every AudioSource of both scenes (play, pause, stop,
    // one-shots, loop, volume, pitch). Sources whose component is gone stop.
    void update(const engine::Engine& engine);
    // Loopback only: renders the next `frames` stereo float frames into `out` (interleaved);
    // zeros on any other device.
    void render(float* out, int frames);

    struct Stats {
        int voices = 0;   // AL sources playing or paused for the game's sources
        int oneShots = 0; // AL sources sounding one-shots
        int clips = 0;    // buffers made
        int made = 0;     // AL sources made: freed ones are reused before a new one is made
    };
    Stats stats() const;

private:
    struct Impl;
    explicit SoundOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace window
