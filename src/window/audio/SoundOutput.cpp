/*
 * Keeps a pool of OpenAL voices in step with the game's audio sources. Each update walks both
 * scenes, compares a source's play state and counters with the mirror kept from the last update,
 * and starts, pauses, stops or retunes its voice. One-shots take voices of their own from the same
 * pool and are followed in a queue until they end. Clips become buffers at first use and are kept
 * until the output is destroyed. Without a context the object is silent: update does nothing and
 * render gives zeros.
 */
#include "window/audio/SoundOutput.h"

#include "window/audio/ClipSynth.h"

#include "engine/ComponentKinds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace window {
namespace {

constexpr int kMaxVoices = 96;        // OpenAL Soft offers 256 mono sources by default
constexpr std::size_t kMaxShots = 16; // overlapping one-shots; the oldest gives way
constexpr int kMaxShotsPerUpdate = 4; // a burst in one frame would only sound louder
constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 8.0f;

using SourceRef = engine::Ref<const engine::AudioSource>;

float gainOf(float volume, float pitch) {
    // A source at pitch 0 never advances: nothing to hear.
    return pitch == 0.0f ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// AL gets a positive pitch: -2 plays forwards at 2, 20 becomes 8, and 0 becomes 1/64, which gainOf
// makes silent.
float pitchOf(float pitch) {
    return std::clamp(std::fabs(pitch), kMinPitch, kMaxPitch);
}

ALint stateOf(ALuint voice) {
    // A query that fails leaves this value, so the voice reads as ended.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

struct SoundOutput::Impl {
    struct Clip {
        long lengthMs;
        bool loops;
        // 0 when AL could not make the buffer; clipFor then gives null for this entry.
        ALuint buffer;
        double seconds;
    };
    // One per game source seen; holds an AL source only while the game's source sounds.
    struct Mirror {
        SourceRef source;
        // Counts as last read from the source; a difference at the next sync means a new play or
        // new one-shots.
        int playCount = 0;
        int oneShotCount = 0;
        ALuint voice = 0;
        std::uint64_t seen = 0;
        // Values last sent to AL. -1 lies outside what gainOf, pitchOf and the loop flag can give,
        // so it makes the next applyParams send all of them.
        float gain = -1.0f, pitch = -1.0f;
        int looping = -1;
    };
    struct Shot {
        SourceRef owner;
        ALuint voice;
    };

    explicit Impl(engine::Log& log) : log(log) {}
    ~Impl();

    void openDefault();
    void openLoopback(int sampleRate);
    // AL calls act on the current context, which the whole process shares, so another SoundOutput
    // may have set its own in between.
    void makeCurrent() const {
        if (context && alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }

    const Clip* clipFor(const engine::AudioSource& source);
    ALuint acquireVoice();
    void releaseVoice(ALuint voice);
    void applyParams(Mirror& mirror, const engine::AudioSource& source);
    void start(Mirror& mirror, const engine::AudioSource& source, double offset);
    void startShot(const engine::AudioSource& source);
    void sync(const engine::AudioSource& source);
    void visit(const engine::GameObject& object);
    void updateShots();

    engine::Log& log;
    engine::ComponentKinds<engine::AudioSource> kinds;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr; // loopback only

    std::unordered_map<std::string, std::vector<Clip>> clips;
    int clipCount = 0;
    // allVoices owns the AL sources until the destructor; freeVoices lists those that neither a
    // mirror nor a shot holds.
    std::vector<ALuint> allVoices, freeVoices;
    std::unordered_map<const engine::AudioSource*, Mirror> mirrors;
    std::deque<Shot> shots; // oldest first
    std::uint64_t generation = 0;
};

SoundOutput::Impl::~Impl() {
    // No context means nothing to free: both open functions close the device themselves when they
    // fail.
    if (!context)
        return;
    makeCurrent();
    for (ALuint voice : allVoices)
        alSourceStop(voice);
    // Voices go before buffers, as AL refuses to delete a buffer that a source still holds.
    if (!allVoices.empty())
        alDeleteSources(ALsizei(allVoices.size()), allVoices.data());
    for (const auto& [name, made] : clips)
        for (const Clip& clip : made)
            if (clip.buffer)
                alDeleteBuffers(1, &clip.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void SoundOutput::Impl::openDefault() {
    device = alcOpenDevice(nullptr);
    if (device) {
        context = alcCreateContext(device, nullptr);
        if (context && alcMakeContextCurrent(context))
            return;
        // A context that could not be made current is destroyed before its device is closed. Both
        // pointers end up null, which open() and update() take as silent.
        if (context)
            alcDestroyContext(context);
        context = nullptr;
        alcCloseDevice(device);
        device = nullptr;
    }
    log.write("No sound device: playing silently");
}

void SoundOutput::Impl::openLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        log.write("No loopback sound device: playing silently");
        return;
    }
    // Extension entry points come through alcGetProcAddress, as the headers declare no
    // prototypes for them by default.
    const auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // A device is opened only when all three entry points are found; otherwise it stays null and
    // control falls through to the silent ending.
    if (openLoopbackDevice && formatSupported && renderSamples)
        device = openLoopbackDevice(nullptr);
    if (device && formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // Name and value pairs, ended by 0. The format is the one just asked about and the one
        // render hands out, interleaved stereo floats; with HRTF off no head filter colours the
        // mix.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     sampleRate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        context = alcCreateContext(device, attributes);
        if (context && alcMakeContextCurrent(context))
            return;
        if (context)
            alcDestroyContext(context);
        context = nullptr;
    }
    // Also reached with an open device, when it refuses the format or its context fails.
    if (device)
        alcCloseDevice(device);
    device = nullptr;
    renderSamples = nullptr;
    log.write("No loopback sound device: playing silently");
}

// Finds or makes the buffer for a source's clip. The pointer leads into the name's vector, so it
// holds only until another length of that clip is added; start and startShot use it at once.
const SoundOutput::Impl::Clip* SoundOutput::Impl::clipFor(const engine::AudioSource& source) {
    if (source.clip.empty())
        return nullptr;
    // Lengths are compared in whole milliseconds: 0.25 s is 250, and 0.2502 s finds the same clip.
    const long lengthMs = std::lround(double(source.clipLength) * 1000.0);
    auto& made = clips[source.clip];
    // A loop keeps its recipe's period whatever length the scene gives: one buffer per name.
    for (const Clip& clip : made)
        if (clip.loops || clip.lengthMs == lengthMs)
            return clip.buffer ? &clip : nullptr;

    const SynthClip synth = ClipSynth::make(source.clip, source.clipLength);
    // AL_FORMAT_MONO16 wants signed 16-bit samples: 1.0 becomes 32767 and -1.0 becomes -32767. The
    // clamp keeps a louder sample from overflowing.
    std::vector<std::int16_t> pcm(synth.samples.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(synth.samples[i], -1.0f, 1.0f) * 32767.0f));
    // Clears any older error, so the checks below speak only of this buffer.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(std::int16_t)), synth.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    } else {
        buffer = 0;
    }
    // A clip that could not be made is remembered too, so it is not made again every frame.
    made.push_back({lengthMs, synth.loops, buffer, synth.seconds()});
    if (!buffer)
        return nullptr;
    ++clipCount;
    return &made.back();
}

// Hands out a freed voice first and makes a new one only when none is free. Mirrors and one-shots
// share the limit of 96; a result of 0 means no voice could be had.
ALuint SoundOutput::Impl::acquireVoice() {
    if (!freeVoices.empty()) {
        const ALuint voice = freeVoices.back();
        freeVoices.pop_back();
        return voice;
    }
    if (int(allVoices.size()) >= kMaxVoices)
        return 0;
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // Flat stereo: every source sits on the listener.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
    allVoices.push_back(voice);
    return voice;
}

void SoundOutput::Impl::releaseVoice(ALuint voice) {
    // Stopped first, since AL rejects a buffer change on a playing or paused source. Gain, pitch
    // and looping stay as they were, so the next user has to set them.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    freeVoices.push_back(voice);
}

// Sends only what changed since the last call; the mirror must hold a voice.
void SoundOutput::Impl::applyParams(Mirror& mirror, const engine::AudioSource& source) {
    const float gain = gainOf(source.volume, source.pitch);
    const float pitch = pitchOf(source.pitch);
    const int looping = source.loop ? 1 : 0;
    if (gain != mirror.gain)
        alSourcef(mirror.voice, AL_GAIN, mirror.gain = gain);
    if (pitch != mirror.pitch)
        alSourcef(mirror.voice, AL_PITCH, mirror.pitch = pitch);
    if (looping != mirror.looping)
        alSourcei(mirror.voice, AL_LOOPING, mirror.looping = looping);
}

void SoundOutput::Impl::start(Mirror& mirror, const engine::AudioSource& source, double offset) {
    const Clip* clip = clipFor(source);
    if (!clip) { // no clip, or one that could not be made: nothing to hear
        if (mirror.voice)
            releaseVoice(mirror.voice);
        mirror.voice = 0;
        return;
    }
    if (!mirror.voice)
        mirror.voice = acquireVoice();
    // With the pool used up the mirror keeps voice 0, so the next sync tries again from the
    // source's playback time: a sound already 1.5 s in joins at 1.5 s.
    if (!mirror.voice)
        return;
    alSourceStop(mirror.voice);
    alSourcei(mirror.voice, AL_BUFFER, ALint(clip->buffer));
    // The voice may still carry another source's settings, so all three are sent again.
    mirror.gain = mirror.pitch = -1.0f;
    mirror.looping = -1;
    applyParams(mirror, source);
    // A loop picked up late is folded into one period: 6.0 s into a 2.5 s loop starts at 1.0 s.
    if (source.loop && clip->seconds > 0.0)
        offset = std::fmod(offset, clip->seconds);
    // Past the end of a clip that does not loop: the voice stays bound, and silent, until the
    // game's source stops too.
    if (offset >= clip->seconds)
        return;
    if (offset > 0.0)
        alSourcef(mirror.voice, AL_SEC_OFFSET, float(offset));
    // Played even for a paused source, then paused at once: that leaves the voice in AL_PAUSED at
    // its offset, the state sync resumes from.
    alSourcePlay(mirror.voice);
    if (source.isPaused())
        alSourcePause(mirror.voice);
}

void SoundOutput::Impl::startShot(const engine::AudioSource& source) {
    const Clip* clip = clipFor(source);
    if (!clip)
        return;
    // The oldest is released before the acquire below, so its voice is free to take even when all
    // 96 are in use.
    if (shots.size() >= kMaxShots) {
        releaseVoice(shots.front().voice);
        shots.pop_front();
    }
    const ALuint voice = acquireVoice();
    if (!voice)
        return;
    alSourcei(voice, AL_BUFFER, ALint(clip->buffer));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    // The volume the one-shot was asked for, the source's volume times its scale.
    alSourcef(voice, AL_GAIN, gainOf(source.lastOneShotVolume(), source.pitch));
    alSourcef(voice, AL_PITCH, pitchOf(source.pitch));
    alSourcePlay(voice);
    shots.push_back({SourceRef(&source), voice});
}

void SoundOutput::Impl::sync(const engine::AudioSource& source) {
    auto [entry, fresh] = mirrors.try_emplace(&source);
    Mirror& mirror = entry->second;
    // A new component may sit at the address a freed one had: its mirror starts afresh.
    if (!fresh && mirror.source.get() != &source) {
        if (mirror.voice)
            releaseVoice(mirror.voice);
        mirror = Mirror{};
    }
    if (!mirror.source)
        mirror.source = SourceRef(&source);
    mirror.seen = generation;

    // A source first seen counts everything it has played as new: it was made this frame.
    const bool restarted = source.playCount() != mirror.playCount;
    mirror.playCount = source.playCount();
    if (!source.isPlaying() && !source.isPaused()) {
        if (mirror.voice)
            releaseVoice(mirror.voice);
        mirror.voice = 0;
    } else if (restarted || !mirror.voice) {
        start(mirror, source, restarted ? 0.0 : source.playbackTime());
    } else {
        applyParams(mirror, source);
        // A clip that ran out by itself is AL_STOPPED and matches neither test, so it stays silent
        // until the play count changes.
        const ALint state = stateOf(mirror.voice);
        if (source.isPaused() && state == AL_PLAYING)
            alSourcePause(mirror.voice);
        else if (source.isPlaying() && state == AL_PAUSED)
            alSourcePlay(mirror.voice);
    }

    const int newShots = source.oneShotCount() - mirror.oneShotCount;
    // Taken over even when the source is switched off, so one-shots asked for then are dropped
    // rather than played late. Of 7 new ones in a frame, 4 are started and 3 are dropped.
    mirror.oneShotCount = source.oneShotCount();
    if (source.isActiveAndEnabled())
        for (int i = 0; i < std::min(newShots, kMaxShotsPerUpdate); ++i)
            startShot(source);
}

// Depth first, an object before its children. Nothing is skipped here for being inactive: sync
// must reach a source to mark its mirror as seen, and settles its voice from the play state.
void SoundOutput::Impl::visit(const engine::GameObject& object) {
    for (const auto& component : object.components())
        if (kinds.of(*component) == 0)
            sync(kinds.as<0>(*component));
    for (const auto& child : object.children())
        visit(*child);
}

void SoundOutput::Impl::updateShots() {
    for (auto shot = shots.begin(); shot != shots.end();) {
        const engine::AudioSource* owner = shot->owner.get();
        const ALint state = stateOf(shot->voice);
        // Ended, or its source is gone or switched off: the AL source goes back to the pool.
        if (!owner || !owner->isActiveAndEnabled() || state == AL_STOPPED || state == AL_INITIAL) {
            releaseVoice(shot->voice);
            shot = shots.erase(shot);
            continue;
        }
        // One-shots follow their owner's pause. A paused voice is not AL_STOPPED, so it keeps its
        // place in the queue until the owner goes on.
        if (owner->isPaused() && state == AL_PLAYING)
            alSourcePause(shot->voice);
        else if (!owner->isPaused() && state == AL_PAUSED)
            alSourcePlay(shot->voice);
        ++shot;
    }
}

SoundOutput::SoundOutput(engine::Log& log) : impl_(std::make_unique<Impl>(log)) {
    impl_->openDefault();
}

SoundOutput::SoundOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Uses plain new, as make_unique cannot reach the private constructor. The result is never null;
// open() tells whether a device was found.
std::unique_ptr<SoundOutput> SoundOutput::loopback(engine::Log& log, int sampleRate) {
    auto impl = std::make_unique<Impl>(log);
    impl->openLoopback(sampleRate);
    return std::unique_ptr<SoundOutput>(new SoundOutput(std::move(impl)));
}

// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
SoundOutput::~SoundOutput() = default;

bool SoundOutput::open() const {
    return impl_->context != nullptr;
}

void SoundOutput::update(const engine::Engine& engine) {
    Impl& impl = *impl_;
    if (!impl.context)
        return;
    impl.makeCurrent();
    // Marks this pass: a mirror that sync does not reach keeps an older number and is dropped
    // below.
    ++impl.generation;
    for (const engine::Scene* scene : {&engine.activeScene(), &engine.keptScene()})
        for (const auto& root : scene->roots())
            impl.visit(*root);
    // A source in neither scene is gone: destroyed, or its scene unloaded.
    for (auto entry = impl.mirrors.begin(); entry != impl.mirrors.end();) {
        if (entry->second.seen == impl.generation) {
            ++entry;
            continue;
        }
        // Erasing the mirror alone would leave its voice playing and out of freeVoices, using up
        // one of the 96 for good.
        if (entry->second.voice)
            impl.releaseVoice(entry->second.voice);
        entry = impl.mirrors.erase(entry);
    }
    // Comes last, so that one-shots started in this pass already follow a paused owner.
    impl.updateShots();
}

void SoundOutput::render(float* out, int frames) {
    if (!impl_->renderSamples || !impl_->context) {
        // Two floats per frame: 256 frames clear 512. A negative count clears nothing.
        std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
        return;
    }
    impl_->makeCurrent();
    impl_->renderSamples(impl_->device, out, frames);
}

SoundOutput::Stats SoundOutput::stats() const {
    Stats stats;
    // A mirror counts for as long as it holds a voice, whatever state AL reports for it.
    for (const auto& [source, mirror] : impl_->mirrors)
        stats.voices += mirror.voice ? 1 : 0;
    stats.oneShots = int(impl_->shots.size());
    stats.clips = impl_->clipCount;
    stats.made = int(impl_->allVoices.size());
    return stats;
}

} // namespace window
