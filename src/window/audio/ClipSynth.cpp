/*
 * Synthesises a sound clip from its name, a wanted length and a sample rate. The name is split
 * into words, the first recipe in the table that shares a word is chosen, and its render function
 * mixes tones and filtered noise into a buffer of doubles. The name also seeds the random
 * generator, so a name repeats its own sound while others using the same recipe can vary. make
 * then finishes by kind: one-shots are faded at both ends, event loops have their tails folded
 * back, and steady loops must already join up. Scaling to a fixed peak comes last, so recipe
 * levels matter only relative to each other.
 */
#include "window/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace window {
namespace {

constexpr double kTau = 6.283185307179586;

// splitmix64: tiny, and the same sequence on every platform, unlike std's distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits are as many as a double holds exactly, so the result lies in [0, 1) and
    // cannot round up to 1.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    double bipolar() { return unit() * 2.0 - 1.0; }
    double range(double low, double high) { return low + (high - low) * unit(); }
    // `count` must be positive, since it is the divisor. The modulo's bias is negligible for the
    // handful of choices used here.
    int pick(int count) { return int(next() % std::uint64_t(count)); }

private:
    std::uint64_t state_;
};

std::uint64_t hashName(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    // Going through unsigned char makes bytes above 127 hash alike whether plain char is signed or
    // not.
    for (unsigned char c : name)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// "miniGunFireSound" -> mini gun fire sound; "enemy_jet_gun" -> enemy jet gun.
std::vector<std::string> wordsOf(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        if (!word.empty()) {
            // A non-empty word means the previous character was alphanumeric, so i is at least 1
            // here.
            const unsigned char prev = static_cast<unsigned char>(name[i - 1]);
            // A capital splits only after a non-capital, so a run of capitals stays whole:
            // "GPMusic" becomes "gpmusic". Digits split from letters both ways: "gun2" gives "gun"
            // and "2".
            const bool caseStep = std::isupper(c) && !std::isupper(prev);
            const bool digitStep = bool(std::isdigit(c)) != bool(std::isdigit(prev));
            if (caseStep || digitStep)
                flush();
        }
        word.push_back(static_cast<char>(std::tolower(c)));
    }
    flush();
    return words;
}

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz. Fractions of a note work too.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A frequency with a whole number of cycles in `period`, so a steady loop meets itself.
double snap(double hz, double period) {
    // 900.3 Hz over 2 s is 1800.6 cycles, rounded to 1801, giving 900.5 Hz. The floor of one cycle
    // stops a slow rate from becoming 0.
    return std::max(1.0, std::round(hz * period)) / period;
}

// The mix buffer that recipes add into. Values may go past 1 while mixing, because make scales
// them afterwards.
struct Buf {
    std::vector<double> x;
    double rate;
    // Clamped to the buffer, so a sound that starts or ends past it is cut short rather than
    // written out of bounds.
    std::size_t index(double seconds) const {
        return std::min(x.size(), std::size_t(std::max(0.0, seconds) * rate));
    }
};

// Linear attack, exponential decay (a time constant; 0 holds), linear release at the end,
// stepped sample by sample.
class Envelope {
public:
    // Times become sample counts here. The release is held to half the duration so that it cannot
    // swallow a short sound, and fall_ is the per-sample factor that brings the level to 1/e after
    // `decay` seconds: 1200 samples for 0.025 s at 48 kHz.
    Envelope(double dur, double attack, double decay, double release, double rate)
        : attack_(attack * rate), total_(dur * rate), release_(std::min(release, dur * 0.5) * rate),
          fall_(decay > 0.0 ? std::exp(-1.0 / (decay * rate)) : 1.0) {}
    // Call once per sample, in order. The decay runs from the first sample, during the attack as
    // well, so a long attack with a short decay peaks well below 1. A zero attack skips the ramp
    // and its division.
    double next() {
        double e = level_;
        if (at_ < attack_)
            e *= at_ / attack_;
        const double left = total_ - at_;
        if (left < release_)
            e *= std::max(0.0, left) / release_;
        level_ *= fall_;
        at_ += 1.0;
        return e;
    }

private:
    double attack_, total_, release_, fall_;
    double level_ = 1.0, at_ = 0.0;
};

struct Tone {
    double start = 0.0, dur = 0.1;
    double f0 = 440.0, f1 = 0.0; // exponential glide to f1; 0 keeps f0
    double amp = 0.5;
    double attack = 0.002, decay = 0.0, release = 0.005;
    int harmonics = 1;    // 1/k partials: 1 is a sine, more is brighter
    double partial = 0.0; // an extra inharmonic partial at this ratio (bells), 0 for none
};

// A unit phasor turned by a fixed step each sample: a sine and cosine for four multiplies.
class Phasor {
public:
    // Changes the speed and keeps the angle, so a gliding tone has no jump in its waveform. The
    // length is pulled back to 1 here because repeated turning lets it drift.
    void setStep(double cycles) {
        stepRe_ = std::cos(kTau * cycles);
        stepIm_ = std::sin(kTau * cycles);
        const double norm = 1.0 / std::sqrt(re_ * re_ + im_ * im_); // rounding drift
        re_ *= norm;
        im_ *= norm;
    }
    double cos() const { return re_; }
    double sin() const { return im_; }
    void turn() {
        // A complex multiplication; re_ is stored last because im_ still needs its old value.
        const double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
    }

private:
    double re_ = 1.0, im_ = 0.0, stepRe_ = 1.0, stepIm_ = 0.0;
};

// Adds one tone on top of what the buffer holds. f0 must be above 0, as the glide divides by it.
void addTone(Buf& b, const Tone& t) {
    constexpr std::size_t kStepEvery = 32; // a glide held for 32 samples is still smooth
    const std::size_t first = b.index(t.start), last = b.index(t.start + t.dur);
    const double f1 = t.f1 > 0.0 ? t.f1 : t.f0;
    // The per-sample ratio that reaches f1 at the end. From 140 to 60 Hz in 0.05 s at 48 kHz it is
    // applied 2400 times, and the halfway pitch is the geometric mean, about 92 Hz.
    const double glide = std::pow(f1 / t.f0, 1.0 / std::max(1.0, t.dur * b.rate));
    Envelope envelope(t.dur, t.attack, t.decay, t.release, b.rate);
    Phasor tone, bell;
    double hz = t.f0;
    for (std::size_t i = first; i < last; ++i) {
        if ((i - first) % kStepEvery == 0) {
            tone.setStep(hz / b.rate);
            bell.setStep(hz * t.partial / b.rate);
        }
        // sin(k x) by the Chebyshev recurrence from sin x and cos x.
        const double twoCos = 2.0 * tone.cos();
        double s = 0.0, previous = 0.0, current = tone.sin();
        // Partials near half the sample rate would fold back as false pitches, so they are left
        // out: at 48 kHz the limit is 21,600 Hz and a 3500 Hz tone keeps at most six.
        for (int k = 1; k <= t.harmonics && k * hz < 0.45 * b.rate; ++k) {
            s += current / k;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        if (t.partial > 0.0)
            s += 0.4 * bell.sin();
        b.x[i] += t.amp * s * envelope.next();
        tone.turn();
        bell.turn();
        hz *= glide;
    }
}

struct Noise {
    double start = 0.0, dur = 0.1;
    double amp = 0.5;
    double attack = 0.001, decay = 0.0, release = 0.005;
    double cutoff0 = 18000.0, cutoff1 = 0.0; // low-pass glide; 0 keeps cutoff0
    double highpass = 0.0;                   // Hz; 0 for none
};

// The coefficient `a` for y += a * (x - y): near 0 the output barely moves, near 1 it follows the
// input. 1200 Hz at 48 kHz gives about 0.145.
double onePole(double hz, double rate) {
    return 1.0 - std::exp(-kTau * std::min(hz, 0.45 * rate) / rate);
}

// Draws one random number per sample, so changing a noise's length, or the sample rate, shifts the
// values that later draws in the same recipe receive.
void addNoise(Buf& b, Rng& rng, const Noise& n) {
    const std::size_t first = b.index(n.start), last = b.index(n.start + n.dur);
    const double c1 = n.cutoff1 > 0.0 ? n.cutoff1 : n.cutoff0;
    const double glide = std::pow(c1 / n.cutoff0, 1.0 / std::max(1.0, n.dur * b.rate));
    const double high = n.highpass > 0.0 ? onePole(n.highpass, b.rate) : 0.0;
    Envelope envelope(n.dur, n.attack, n.decay, n.release, b.rate);
    double cutoff = n.cutoff0, a = 0.0, low = 0.0, floor = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        if ((i - first) % 16 == 0) // a glide this slow needs no finer steps
            a = onePole(cutoff, b.rate);
        low += a * (rng.bipolar() - low);
        // `floor` follows the slow part of the low-passed noise; subtracting it leaves the band
        // above `highpass`.
        floor += high * (low - floor);
        const double s = n.highpass > 0.0 ? low - floor : low;
        b.x[i] += n.amp * s * envelope.next();
        cutoff *= glide;
    }
}

// White noise low-passed around the loop: the filter runs twice so its state at the start
// is the one the end leaves, and the noise repeats without a seam. Unit RMS.
std::vector<double> loopNoise(std::size_t n, double cutoff, double rate, Rng& rng) {
    std::vector<double> x(n);
    for (double& v : x)
        v = rng.bipolar();
    const double a = onePole(cutoff, rate);
    for (int stage = 0; stage < 2; ++stage) {
        double y = 0.0;
        for (int pass = 0; pass < 2; ++pass)
            for (double& v : x) {
                // The first pass only settles y, and the samples are overwritten on the second, so
                // both passes read the same input. The second stage filters the first one's result
                // for a steeper roll-off.
                y += a * (v - y);
                if (pass == 1)
                    v = y;
            }
    }
    double power = 0.0;
    for (double v : x)
        power += v * v;
    // Equal loudness whatever the cutoff lets recipes weigh the noise with plain factors.
    const double rms = std::sqrt(power / double(std::max<std::size_t>(n, 1)));
    if (rms > 0.0)
        for (double& v : x)
            v /= rms;
    return x;
}

// Folds what rang past the period back onto its start: events then repeat seamlessly.
void wrap(Buf& b, std::size_t period) {
    // With a period of 48,000, sample 50,000 is added to sample 2000. The modulo also copes with a
    // tail longer than one period.
    for (std::size_t i = period; i < b.x.size(); ++i)
        b.x[i % period] += b.x[i];
    b.x.resize(period);
}

// --- Recipes: `d` is the sound's duration (a loop's period, a one-shot's ring) -----------------

void music(Buf& b, Rng& rng, double) {
    static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
    static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
    // One scale degree per bar, counted from 0, where 0 is the key's home chord.
    static constexpr std::array<std::array<int, 4>, 3> kMinorChords{
        {{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 4}}};
    static constexpr std::array<std::array<int, 4>, 3> kMajorChords{
        {{0, 4, 5, 3}, {0, 3, 4, 4}, {0, 5, 3, 4}}};
    const bool minor = rng.unit() < 0.6;
    const auto& scale = minor ? kMinor : kMajor;
    const auto& chords = minor ? kMinorChords[rng.pick(3)] : kMajorChords[rng.pick(3)];
    const int root = 45 + rng.pick(8); // A2 .. E3
    const bool hats = rng.unit() < 0.7;
    const std::array<int, 4> arp =
        rng.unit() < 0.5 ? std::array{0, 1, 2, 1} : std::array{0, 2, 1, 2};
    // Degrees past 6 move up an octave: in minor, degree 9 is 12 plus scale[2], so root + 15.
    auto note = [&](int degree) { return root + 12 * (degree / 7) + scale[degree % 7]; };
    constexpr double beat = 0.5; // 120 bpm, four bars of four in the 8 s period
    for (int bar = 0; bar < 4; ++bar) {
        const int degree = chords[bar];
        const double barStart = bar * 4 * beat;
        // Each chord rings into the next one's swell, so the bed never dips between bars.
        for (int voice = 0; voice < 3; ++voice)
            addTone(b, {.start = barStart,
                        .dur = 4 * beat + 0.3,
                        .f0 = midiHz(note(degree + 2 * voice) + 12),
                        .amp = 0.14,
                        .attack = 0.3,
                        .release = 0.3,
                        .harmonics = 2});
        // The bass repeats the chord's root on each beat, an octave below the chord's lowest
        // voice.
        for (int i = 0; i < 4; ++i)
            addTone(b, {.start = barStart + i * beat,
                        .dur = 0.9 * beat,
                        .f0 = midiHz(note(degree)),
                        .amp = 0.22,
                        .attack = 0.005,
                        .decay = 0.25,
                        .release = 0.03,
                        .harmonics = 6});
        // Eighth notes run over the chord, two octaves above the bass; stepping by two degrees
        // picks the same three notes the chord uses. The last starts at 7.75 s and lasts 0.5 s, so
        // its end is folded onto the loop's start.
        for (int i = 0; i < 8; ++i)
            addTone(b, {.start = barStart + i * beat / 2,
                        .dur = beat,
                        .f0 = midiHz(note(degree + 2 * arp[i % 4]) + 24),
                        .amp = 0.12,
                        .attack = 0.003,
                        .decay = 0.12,
                        .harmonics = 2});
        if (hats)
            for (int i = 0; i < 4; ++i)
                addNoise(b, rng,
                         {.start = barStart + (i + 0.5) * beat,
                          .dur = 0.05,
                          .amp = 0.05,
                          .decay = 0.012,
                          .highpass = 6000.0});
    }
}

// Eight shots in 0.48 s come 60 ms apart and last 50 ms, so they do not overlap. Random levels
// keep them from sounding identical.
void rattle(Buf& b, Rng& rng, double d) {
    const int shots = 8;
    for (int i = 0; i < shots; ++i) {
        const double at = i * d / shots;
        addNoise(b, rng,
                 {.start = at,
                  .dur = 0.05,
                  .amp = rng.range(0.8, 1.0),
                  .decay = 0.018,
                  .cutoff0 = 6000.0,
                  .cutoff1 = 1500.0});
        addTone(b, {.start = at, .dur = 0.05, .f0 = 140.0, .f1 = 60.0, .amp = 0.6, .decay = 0.025});
    }
}

void engineLoop(Buf& b, Rng& rng, double d) {
    // Pitch, wobble and pulse all fit whole cycles into the period. Without that the loop would
    // click where it restarts.
    const double f0 = snap(rng.range(38.0, 52.0), d);
    const double wobble = snap(rng.range(3.0, 6.0), d), depth = 0.03 * f0;
    const double pulse = snap(rng.range(7.0, 11.0), d);
    const std::vector<double> rumble = loopNoise(b.x.size(), 400.0, b.rate, rng);
    std::array<double, 10> weights{}; // odd partials carry the growl
    // The gentler exponent keeps partial 3 at about 0.46, level with partial 2.
    for (std::size_t k = 1; k <= weights.size(); ++k)
        weights[k - 1] = 1.0 / std::pow(double(k), k % 2 ? 0.7 : 1.1);
    for (std::size_t i = 0; i < b.x.size(); ++i) {
        const double t = double(i) / b.rate;
        // The sine term is the integral of a frequency swing of depth * cos, so the pitch moves 3%
        // either side of f0: 1.35 Hz at 45 Hz.
        const double x = kTau * (f0 * t + depth / (kTau * wobble) * std::sin(kTau * wobble * t));
        const double twoCos = 2.0 * std::cos(x);
        double s = 0.0, previous = 0.0, current = std::sin(x);
        for (double weight : weights) {
            s += weight * current;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        // The pulse moves the tone's level between 0.7 and 1.3. Steady loops assign rather than
        // add, as they fill the whole buffer in one go.
        b.x[i] = s * (1.0 + 0.3 * std::sin(kTau * pulse * t)) + 0.25 * rumble[i];
    }
}

void jetLoop(Buf& b, Rng& rng, double d) {
    const std::vector<double> roar = loopNoise(b.x.size(), 1200.0, b.rate, rng);
    const std::vector<double> hiss = loopNoise(b.x.size(), 9000.0, b.rate, rng);
    // Drawn after both noises have used the generator, so the whine's pitch also depends on the
    // buffer length and with it on the sample rate.
    const double whine = snap(rng.range(900.0, 1400.0), d);
    const double vibrato = snap(rng.range(0.5, 1.5), d), depth = 15.0;
    for (std::size_t i = 0; i < b.x.size(); ++i) {
        const double t = double(i) / b.rate;
        // Phase counted in cycles, with the pitch swinging 15 Hz either side of the whine.
        const double cycles = whine * t + depth / (kTau * vibrato) * std::sin(kTau * vibrato * t);
        b.x[i] = 0.6 * roar[i] + 0.12 * hiss[i] + 0.15 * std::sin(kTau * cycles);
    }
}

// Odd partials at 1/k lean towards a square wave, which gives the buzz. The swell moves the level
// between 0.2 and 1 and is snapped to the period like the pitch.
void hum(Buf& b, Rng& rng, double d) {
    const double f0 = snap(rng.range(55.0, 70.0), d), swell = snap(2.0, d);
    for (std::size_t i = 0; i < b.x.size(); ++i) {
        const double t = double(i) / b.rate;
        double s = 0.0;
        for (int k = 1; k <= 7; k += 2)
            s += std::sin(kTau * k * f0 * t) / k;
        b.x[i] = s * (0.6 + 0.4 * std::sin(kTau * swell * t));
    }
}

// Over the table's 1.2 s the pulses start 0.2 s apart and last 0.16 s, so a short gap is left
// between them.
void crank(Buf& b, Rng& rng, double d) {
    const int pulses = 6;
    for (int i = 0; i < pulses; ++i) {
        const double at = i * d / pulses;
        addTone(b, {.start = at,
                    .dur = 0.16,
                    .f0 = 90.0,
                    .f1 = 70.0,
                    .amp = rng.range(0.5, 0.7),
                    .attack = 0.01,
                    .decay = 0.08,
                    .release = 0.02,
                    .harmonics = 5});
        addNoise(b, rng, {.start = at, .dur = 0.02, .amp = 0.3, .decay = 0.005});
    }
}

void beep(Buf& b, Rng& rng, double) {
    // The choices are 880, about 987 and about 1109 Hz. Two beeps end by 0.4 s, and the rest of
    // the period is silence.
    const double hz = 880.0 * std::array{1.0, 1.122, 1.26}[rng.pick(3)];
    for (double at : {0.0, 0.25})
        addTone(b, {.start = at,
                    .dur = 0.15,
                    .f0 = hz,
                    .amp = 0.7,
                    .attack = 0.005,
                    .release = 0.01,
                    .harmonics = 3});
}

void spark(Buf& b, Rng& rng, double d) {
    for (int i = 0; i < 28; ++i) {
        const double dur = rng.range(0.003, 0.02);
        // Starts can fall right up to the end of the period, and wrap brings such tails round.
        // Braced initialisers are evaluated in order, so the sequence of random draws is fixed;
        // reordering them changes the sound.
        addNoise(b, rng,
                 {.start = rng.range(0.0, d),
                  .dur = dur,
                  .amp = rng.range(0.3, 1.0),
                  .decay = dur / 3,
                  .highpass = 2000.0});
    }
    for (int i = 0; i < 4; ++i)
        addTone(b, {.start = rng.range(0.0, d),
                    .dur = 0.04,
                    .f0 = 3500.0,
                    .f1 = 900.0,
                    .amp = 0.3,
                    .decay = 0.015,
                    .harmonics = 2});
}

// Three layers: noise whose cutoff closes from 3000 to 200 Hz, a low tone sinking to 28 Hz, and a
// faint high crackle that dies soonest.
void explosion(Buf& b, Rng& rng, double d) {
    addNoise(b, rng,
             {.dur = d,
              .amp = 1.0,
              .attack = 0.004,
              .decay = d / 4,
              .cutoff0 = 3000.0,
              .cutoff1 = 200.0});
    addTone(b, {.dur = d, .f0 = rng.range(60.0, 80.0), .f1 = 28.0, .amp = 0.9, .decay = d / 5});
    addNoise(b, rng, {.dur = d, .amp = 0.2, .decay = d / 8, .highpass = 3000.0});
}

void crash(Buf& b, Rng& rng, double d) {
    addNoise(b, rng, {.dur = d, .amp = 0.8, .decay = d / 6, .cutoff0 = 5000.0, .cutoff1 = 800.0});
    const double base = rng.range(400.0, 600.0);
    int k = 1;
    // Ratios that are not whole numbers make the ring sound like struck metal, not a note. Their
    // levels fall as 0.25, 0.125 and so on.
    for (double ratio : {1.0, 2.41, 3.87, 5.53})
        addTone(b, {.dur = d, .f0 = base * ratio, .amp = 0.25 / k++, .decay = d / 3});
    addTone(b, {.dur = std::min(d, 0.2), .f0 = 110.0, .f1 = 50.0, .amp = 0.6, .decay = 0.05});
}

void metal(Buf& b, Rng& rng, double d) {
    addNoise(b, rng, {.dur = std::min(d, 0.01), .amp = 0.5});
    const double base = rng.range(300.0, 500.0);
    int k = 0;
    // Higher partials start quieter and die sooner: with d = 1 the decay times run from 0.4 s down
    // to about 0.14 s.
    for (double ratio : {1.0, 2.76, 5.40, 8.93}) {
        addTone(b, {.dur = d,
                    .f0 = base * ratio,
                    .amp = 0.5 / (k + 1),
                    .attack = 0.001,
                    .decay = d / (2.5 + 1.5 * k)});
        ++k;
    }
}

void impact(Buf& b, Rng& rng, double d) {
    addTone(b, {.dur = d,
                .f0 = rng.range(110.0, 150.0),
                .f1 = 45.0,
                .amp = 1.0,
                .decay = d / 4,
                .harmonics = 2});
    addNoise(b, rng, {.dur = d, .amp = 0.5, .decay = d / 10, .cutoff0 = 2500.0, .cutoff1 = 400.0});
}

// Attack and decay overlap, so the noise envelope peaks at about 0.3 of the duration while the
// cutoff is still opening towards 4000 Hz.
void whoosh(Buf& b, Rng& rng, double d) {
    addNoise(b, rng,
             {.dur = d,
              .amp = 1.0,
              .attack = 0.35 * d,
              .decay = 0.3 * d,
              .cutoff0 = 400.0,
              .cutoff1 = 4000.0});
    addTone(b, {.dur = d,
                .f0 = rng.range(160.0, 200.0),
                .f1 = 700.0,
                .amp = 0.2,
                .attack = 0.3 * d,
                .decay = 0.4 * d,
                .harmonics = 3});
}

// With d = 2, a clunk at 0 is followed by a motor rising from 0.05 to 0.95 s, another falling from
// 1.0 to 1.7 s, and a closing clunk at 1.76 s.
void servo(Buf& b, Rng& rng, double d) {
    auto clunk = [&](double at) {
        addTone(b, {.start = at, .dur = 0.08, .f0 = 200.0, .f1 = 80.0, .amp = 0.7, .decay = 0.02});
        addNoise(b, rng, {.start = at, .dur = 0.03, .amp = 0.4, .decay = 0.008});
    };
    clunk(0.0);
    addTone(b, {.start = 0.05,
                .dur = 0.45 * d,
                .f0 = 250.0,
                .f1 = 700.0,
                .amp = 0.35,
                .attack = 0.03,
                .release = 0.05,
                .harmonics = 4});
    addTone(b, {.start = 0.5 * d,
                .dur = 0.35 * d,
                .f0 = 700.0,
                .f1 = 400.0,
                .amp = 0.3,
                .attack = 0.03,
                .release = 0.05,
                .harmonics = 4});
    for (int i = 0; i < 5; ++i)
        addNoise(b, rng,
                 {.start = rng.range(0.1, 0.85) * d,
                  .dur = 0.01,
                  .amp = 0.3,
                  .decay = 0.003,
                  .highpass = 1500.0});
    clunk(0.88 * d);
}

void gunshot(Buf& b, Rng& rng, double d) {
    // One factor moves both the noise's brightness and the thump's starting pitch, so differently
    // named guns differ by up to 15% either way.
    const double pitch = rng.range(0.85, 1.15);
    addNoise(b, rng,
             {.dur = d, .amp = 1.0, .decay = d / 6, .cutoff0 = 7000.0 * pitch, .cutoff1 = 1200.0});
    addTone(b, {.dur = d, .f0 = 160.0 * pitch, .f1 = 60.0, .amp = 0.7, .decay = d / 5});
}

void chimeDown(Buf& b, Rng& rng, double d) {
    const int top = 70 + rng.pick(5);
    int i = 0;
    // Semitone steps below the top note. Notes enter a quarter of the duration apart and ring on
    // to the end, so they overlap.
    for (int step : {0, -5, -9, -14}) {
        const double at = i++ * d / 4;
        addTone(b, {.start = at,
                    .dur = d - at,
                    .f0 = midiHz(top + step),
                    .amp = 0.5,
                    .decay = d / 5,
                    .harmonics = 3});
    }
}

void chimeUp(Buf& b, Rng& rng, double d) {
    const int base = 72 + rng.pick(8);
    int i = 0;
    // A major chord climbing to the octave. Starts are d / 6 apart, so the last note enters
    // halfway and has time to ring.
    for (int step : {0, 4, 7, 12}) {
        const double at = i++ * d / 6;
        addTone(b, {.start = at,
                    .dur = d - at,
                    .f0 = midiHz(base + step),
                    .amp = 0.45,
                    .decay = d / 4,
                    .partial = 2.76});
    }
}

void click(Buf& b, Rng& rng, double d) {
    addTone(
        b,
        {.dur = d, .f0 = rng.range(1400.0, 2400.0), .amp = 0.8, .attack = 0.0005, .decay = 0.012});
    addNoise(b, rng, {.dur = std::min(d, 0.004), .amp = 0.4, .cutoff0 = 9000.0});
}

// A voice built from harmonics of a pitch falling to 60% of its start, with the ones near three
// fixed frequencies made louder, as a mouth shape would.
void ouch(Buf& b, Rng& rng, double d) {
    const double from = rng.range(190.0, 230.0), to = from * 0.6;
    constexpr std::array<std::array<double, 3>, 3> kFormants{
        {{650, 150, 1.0}, {1000, 200, 0.7}, {2500, 300, 0.2}}};
    Envelope envelope(d, 0.02, d / 3, 0.02, b.rate);
    double phase = 0.0;
    const std::size_t last = b.index(d);
    for (std::size_t i = 0; i < last; ++i) {
        const double t = double(i) / b.rate;
        const double f0 = from * std::pow(to / from, t / d);
        double s = 0.0;
        // The top formant has faded to almost nothing at 3500 Hz, so higher harmonics would add
        // cost and no sound.
        for (int k = 1; k * f0 < 3500.0; ++k) {
            double gain = 0.0;
            for (const auto& [centre, width, weight] : kFormants) {
                const double off = (k * f0 - centre) / width;
                gain += weight * std::exp(-off * off);
            }
            s += gain * std::sin(kTau * k * phase);
        }
        b.x[i] += s * envelope.next();
        // The phase is accumulated because the pitch keeps changing; f0 * t would bend it wrongly.
        // Dropping whole cycles is harmless, as k is a whole number.
        phase = std::fmod(phase + f0 / b.rate, 1.0);
    }
}

void tone(Buf& b, Rng& rng, double d) {
    addTone(b, {.dur = d,
                .f0 = rng.range(300.0, 900.0),
                .amp = 0.6,
                .attack = 0.01,
                .decay = d / 3,
                .harmonics = 2});
}

// The kind decides how make finishes a clip. A SteadyLoop gets a buffer of exactly one period and
// no repair afterwards, so its render function must meet its own start.
enum class Kind { OneShot, EventLoop, SteadyLoop };

// Words are compared whole with the output of wordsOf, so they must be lower case and must not mix
// letters with digits. Unused slots are empty and skipped.
struct Recipe {
    std::string_view name;
    Kind kind;
    double seconds; // a loop's period; a one-shot's ring when the scene gives no length
    void (*render)(Buf&, Rng&, double);
    std::array<std::string_view, 8> words; // any one of these in the clip's name picks it
};

// In priority order: the first recipe with a word of the name wins, so "flyTakeOff" takes
// off rather than hums, and "rocket_blast" explodes rather than launches.
constexpr std::array kRecipes{
    Recipe{
        "music", Kind::EventLoop, 8.0, music, {"music", "menu", "theme", "song", "gp", "mm", "ss"}},
    Recipe{"rattle", Kind::EventLoop, 0.48, rattle, {"mini", "minigun", "gatling", "rattle"}},
    Recipe{"engine", Kind::SteadyLoop, 1.0, engineLoop, {"engine", "motor", "idle"}},
    Recipe{"jet", Kind::SteadyLoop, 2.0, jetLoop, {"flying", "hover", "afterburner"}},
    Recipe{"crank", Kind::EventLoop, 1.2, crank, {"ignition", "crank", "starter"}},
    Recipe{"beep", Kind::EventLoop, 1.0, beep, {"beep", "warning", "alarm", "siren"}},
    Recipe{"spark", Kind::EventLoop, 1.5, spark, {"spark", "crackle", "electric", "zap"}},
    Recipe{"explosion",
           Kind::OneShot,
           1.4,
           explosion,
           {"blast", "explosion", "explode", "boom", "die", "destroy"}},
    Recipe{"crash", Kind::OneShot, 1.0, crash, {"crash", "collide", "smash", "wreck"}},
    Recipe{"metal", Kind::OneShot, 1.0, metal, {"metal", "clang", "anvil", "bell"}},
    Recipe{
        "impact", Kind::OneShot, 0.35, impact, {"hit", "stamp", "punch", "thud", "impact", "land"}},
    Recipe{"whoosh",
           Kind::OneShot,
           1.2,
           whoosh,
           {"rocket", "take", "takeoff", "launch", "boost", "whoosh", "jump"}},
    Recipe{"servo", Kind::OneShot, 2.0, servo, {"conversion", "convert", "transform", "servo"}},
    Recipe{"gunshot", Kind::OneShot, 0.25, gunshot, {"gun", "fire", "shot", "shoot", "bullet"}},
    Recipe{"hum", Kind::SteadyLoop, 1.0, hum, {"off", "hum", "power", "buzz"}},
    Recipe{
        "fall", Kind::OneShot, 1.2, chimeDown, {"fail", "death", "dead", "lose", "lost", "over"}},
    Recipe{"rise",
           Kind::OneShot,
           0.8,
           chimeUp,
           {"coin", "reward", "claim", "complete", "win", "success", "bonus", "unlock"}},
    Recipe{"click",
           Kind::OneShot,
           0.06,
           click,
           {"click", "button", "scroll", "tap", "dialogue", "box", "select", "ui"}},
    Recipe{"voice", Kind::OneShot, 0.4, ouch, {"ouch", "hurt", "pain", "grunt"}},
};
constexpr Recipe kDefault{"tone", Kind::OneShot, 0.5, tone, {}};

const Recipe& recipeFor(std::string_view name) {
    // The outer loop walks the table, so the order of words in the name is irrelevant:
    // "gun_explosion" explodes because that recipe stands before the gunshot. An empty name has no
    // words and gets the default.
    const std::vector<std::string> words = wordsOf(name);
    for (const Recipe& recipe : kRecipes)
        for (std::string_view word : recipe.words)
            if (!word.empty() && std::find(words.begin(), words.end(), word) != words.end())
                return recipe;
    return kDefault;
}

// Loops sit lower than one-shots: they play for long stretches under everything else.
constexpr double kLoopPeak = 0.55;
constexpr double kOneShotPeak = 0.8;
constexpr double kEdgeFadeSeconds = 0.004;

} // namespace

std::string_view ClipSynth::recipeOf(std::string_view name) {
    // The view points at a string literal in the table, so it stays valid after the call.
    return recipeFor(name).name;
}

SynthClip ClipSynth::make(std::string_view name, float clipLength, int sampleRate) {
    const Recipe& recipe = recipeFor(name);
    // Seeded by the name alone. Adding, removing or moving a draw inside a recipe alters the clips
    // that use it.
    Rng rng(hashName(name));
    const double rate = sampleRate;
    const bool oneShot = recipe.kind == Kind::OneShot;
    // A requested length applies to one-shots; loops keep their recipe's period because their
    // timing is built on it.
    const double seconds = oneShot && clipLength > 0.0f
                               ? std::min<double>(clipLength, kMaxOneShotSeconds)
                               : recipe.seconds;
    const std::size_t length = std::max<std::size_t>(1, std::size_t(std::lround(seconds * rate)));
    // Event loops render a second period for what rings past the end, then fold it back.
    Buf buf{std::vector<double>(recipe.kind == Kind::EventLoop ? 2 * length : length, 0.0), rate};
    // A one-shot rings for at most its recipe's time: a gunshot asked to last 2 s sounds for 0.25
    // s and is silent after that, while one of 0.1 s is squeezed to fit.
    recipe.render(buf, rng, oneShot ? std::min(seconds, recipe.seconds) : seconds);
    if (recipe.kind == Kind::EventLoop)
        wrap(buf, length);

    if (oneShot) {
        // Both ends at zero, whatever the recipe left there: no click at start or cut-off.
        const std::size_t fade = std::min(length / 2, std::size_t(kEdgeFadeSeconds * rate));
        for (std::size_t i = 0; i < fade; ++i) {
            const double g = double(i) / double(fade);
            buf.x[i] *= g;
            buf.x[length - 1 - i] *= g;
        }
    }
    double peak = 0.0;
    for (double v : buf.x)
        peak = std::max(peak, std::fabs(v));
    // A silent buffer takes gain 0 instead of dividing by zero.
    const double gain = peak > 0.0 ? (oneShot ? kOneShotPeak : kLoopPeak) / peak : 0.0;

    SynthClip clip;
    clip.sampleRate = sampleRate;
    clip.loops = !oneShot;
    clip.samples.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        clip.samples[i] = static_cast<float>(buf.x[i] * gain);
    return clip;
}

} // namespace window
