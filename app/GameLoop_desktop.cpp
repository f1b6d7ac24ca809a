/*
 * Runs one session to its end, or returns start's failure status.
 */
#include "GameSession.h"

namespace app {

int runGame(const Options& options) {
    int status = 0;
    auto session = GameSession::start(options, status);
    return session ? session->run() : status;
}

} // namespace app
