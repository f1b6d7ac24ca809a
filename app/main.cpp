/*
 * Parses the command line and runs the game with the resulting options; a refused command line
 * prints the error and the usage and exits with 2.
 */
#include "GameSession.h"
#include "Options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::Options::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "ironshift: %s\n%s\n", error.c_str(), app::Options::usage());
        return 2;
    }
#ifdef IRONSHIFT_CONTENT_DIR
    if (options->content.empty())
        options->content = IRONSHIFT_CONTENT_DIR;
#endif
    return app::runGame(*options);
}
