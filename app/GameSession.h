#pragma once

namespace app {

struct Options;

// Sets up the engine, the save store, the scenes and the platform stand-ins, runs the game as
// the options ask and returns the process exit status.
int runGame(const Options& options);

} // namespace app
