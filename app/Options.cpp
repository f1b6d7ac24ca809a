/*
 * Turns the command-line words into one Options value, or into nothing plus an error message. A
 * single pass goes left to right: an option that takes a value pulls in the next word, and numbers
 * are converted and range-checked on the spot. The rules on which options go together come after
 * the pass, so the order they were typed in does not matter. The first problem ends the parse and
 * drops the half-filled Options.
 */
#include "Options.h"

#include "NumberText.h"
#include "engine/QuotedInput.h"
#include "platform/StandInWallClock.h"

#include <cmath>

namespace app {
namespace {
// The whole text must be the number: "12px" is refused, though `out` may already hold 12 by then,
// so callers discard it on false.
template <class T> bool parseNumber(const std::string& text, T& out) {
    return numberFromText(text, out);
}

// "WxHxDPI": whole pixel counts and a dpi, all above 0.
std::optional<engine::Screen> parseScreen(const std::string& text) {
    // For "1080x1920x480" the separators are at 4 and 9, giving "1080", "1920" and "480". A third
    // 'x' would stay in the dpi text and make it fail as a number.
    const auto first = text.find('x');
    const auto second = first == std::string::npos ? first : text.find('x', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    engine::Screen screen;
    if (!parseNumber(text.substr(0, first), screen.width) ||
        !parseNumber(text.substr(first + 1, second - first - 1), screen.height) ||
        !parseNumber(text.substr(second + 1), screen.dpi))
        return std::nullopt;
    // `!(dpi > 0)` also refuses NaN, for which `dpi <= 0` would be false; isfinite refuses
    // infinity.
    if (screen.width <= 0 || screen.height <= 0 || !(screen.dpi > 0) || !std::isfinite(screen.dpi))
        return std::nullopt;
    return screen;
}
} // namespace

const char* Options::usage() {
    return "usage: ironshift [--headless] [--scene NAME] [--script FILE] [--frames N]\n"
           "                 [--seconds S] [--seed N] [--save PATH|:memory:] [--log FILE]\n"
           "                 [--content DIR] [--screen WxHxDPI] [--clock YYYY-MM-DDTHH:MM:SS]\n"
           "                 [--window] [--size WxH] [--screenshot FILE.png] [--record FILE]\n"
           "                 [--bench-frames N] [--bench-play] [--bench-boxes N] [--fullscreen]";
}

// Expects the arguments without the program name, since the first word is already read as an
// option. A repeated option replaces its earlier value, and `error` is left untouched on success.
std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word by advancing the loop's own index, so the loop does not read it as
        // an option. It takes whatever stands there: "--scene --headless" names a scene
        // "--headless". `a` stays bound to the option, so the error names it.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--bench-play") {
            o.benchPlay = true;
        } else if (a == "--scene" || a == "--script" || a == "--save" || a == "--log" ||
                   a == "--content" || a == "--screenshot" || a == "--record") {
            // The conditional below yields the chosen field itself, and the assignment writes to
            // it. --content is the arm left when nothing else matches, so an option added to the
            // list above without its own arm would overwrite the content folder.
            if (!(v = value()))
                return std::nullopt;
            (a == "--scene"        ? o.scene
             : a == "--script"     ? o.script
             : a == "--save"       ? o.save
             : a == "--log"        ? o.logFile
             : a == "--screenshot" ? o.screenshot
             : a == "--record"     ? o.record
                                   : o.content) = *v;
        } else if (a == "--bench-frames" || a == "--bench-boxes") {
            long n = 0;
            if (!(v = value()))
                return std::nullopt;
            // The upper limit also keeps the cast to int for --bench-boxes from losing digits.
            if (!parseNumber(*v, n) || n <= 0 || n > kMostBenchFrames) {
                error =
                    a + " takes a whole number from 1 to 1000000, not " + engine::quotedInput(*v);
                return std::nullopt;
            }
            if (a == "--bench-frames")
                o.benchFrames = n;
            else
                o.benchBoxes = static_cast<int>(n);
        } else if (a == "--size") {
            if (!(v = value()))
                return std::nullopt;
            // "1280x720x2" is refused because "720x2" is not wholly a number.
            const auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v->substr(0, x), w) ||
                !parseNumber(v->substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size takes WIDTHxHEIGHT in pixels, such as 1280x720, not " +
                        engine::quotedInput(*v);
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--frames") {
            long n = 0;
            if (!(v = value()))
                return std::nullopt;
            if (!parseNumber(*v, n) || n < 0 || n > kMaxFrames) {
                error = "--frames takes a whole number from 0 to " + std::to_string(kMaxFrames) +
                        ", not " + engine::quotedInput(*v);
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!(v = value()))
                return std::nullopt;
            // NaN compares false with both bounds, so it takes isfinite to turn it away.
            if (!parseNumber(*v, s) || s < 0 || !std::isfinite(s) || s > kMaxSeconds) {
                error = "--seconds takes a number of seconds from 0 to 1000000, not " +
                        engine::quotedInput(*v);
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!(v = value()))
                return std::nullopt;
            // The seed is unsigned, so "-1" is refused rather than wrapped to a huge value.
            if (!parseNumber(*v, o.seed)) {
                error = "--seed takes a whole number, not " + engine::quotedInput(*v);
                return std::nullopt;
            }
        } else if (a == "--screen") {
            if (!(v = value()))
                return std::nullopt;
            o.screen = parseScreen(*v);
            if (!o.screen) {
                error = "--screen takes WIDTHxHEIGHTxDPI, such as 1080x1920x480, not " +
                        engine::quotedInput(*v);
                return std::nullopt;
            }
        } else if (a == "--clock") {
            if (!(v = value()))
                return std::nullopt;
            o.clock = platform::StandInWallClock::parseStart(*v);
            if (!o.clock) {
                error = "--clock takes a UTC date and time YYYY-MM-DDTHH:MM:SS with a year from " +
                        std::to_string(platform::StandInWallClock::kFirstYear) + " to " +
                        std::to_string(platform::StandInWallClock::kLastYear) + ", not " +
                        engine::quotedInput(*v);
                return std::nullopt;
            }
        } else {
            error = "unknown argument " + engine::quotedInput(a);
            return std::nullopt;
        }
    }
    if (o.headless && o.window) {
        error = "--headless and --window cannot both be given";
        return std::nullopt;
    }
    if (o.headless && (!o.screenshot.empty() || !o.record.empty() || o.benchFrames)) {
        error = "--screenshot, --record and --bench-frames need a window, not --headless";
        return std::nullopt;
    }
    if (o.benchPlay) {
        if (o.script.empty()) {
            error = "--bench-play measures a script as it plays: give one with --script";
            return std::nullopt;
        }
        if (o.headless) {
            error = "--bench-play needs a window, not --headless";
            return std::nullopt;
        }
        // Without --bench-frames the cap becomes the largest count, so a successful parse with
        // benchPlay set has benchFrames set too. This comes after the --headless checks, which
        // would otherwise blame an option the user did not type.
        if (!o.benchFrames)
            o.benchFrames = kMostBenchFrames;
    }
    return o;
}

} // namespace app
