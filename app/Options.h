#pragma once
#include "engine/Screen.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    // The longest run asked for: a million seconds, as frames at 60 a second.
    static constexpr double kMaxSeconds = 1e6;
    static constexpr long kMaxFrames = 60'000'000;

    bool headless = false; // `--headless`: no window even when a display is there
    bool window = false;   // `--window`: a window or an error, never the headless fallback
    std::string scene = "Splash";
    std::string script;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::string save;    // save store file; empty: the user's data folder; ":memory:" keeps none
    std::string logFile; // extra copy of the log
    std::string content; // content folder; empty: the one the game was built with
    std::optional<engine::Screen> screen; // `--screen WxHxDPI`; none: the engine's default
    // `--clock YYYY-MM-DDTHH:MM:SS` (UTC): the headless wall clock's start; none: its default
    std::optional<std::chrono::system_clock::time_point> clock;
    std::string screenshot; // PNG of the last drawn frame, written when the run ends
    std::string record;     // the session's input, written as a runner script
    // `--bench-frames N`: N frames of logic and drawing, then their timings; no pacing
    std::optional<long> benchFrames;
    // `--bench-play`: the script's own frames are measured as it plays (with --bench-frames as
    // a cap), instead of the script setting the scene up for the measured frames
    bool benchPlay = false;
    int benchBoxes = 0; // boxes added in front of the camera for a drawing measurement
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false; // `--fullscreen`: the window fills the primary monitor

    static constexpr long kMostBenchFrames = 1'000'000;

    // Parses the command line; nullopt with `error` set on a bad or unknown argument.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace app
