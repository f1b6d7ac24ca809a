#include "GameSession.h"

#include <emscripten.h>

namespace app {
namespace {

// The page's frames come from the browser, one a display refresh; nothing here may block.
void pageFrame(void* data) {
    auto* session = static_cast<GameSession*>(data);
    if (session->frame())
        return;
    emscripten_cancel_main_loop();
    EM_ASM({ Module.gameSession = 0; });
    const int status = session->finish();
    delete session;
    EM_ASM(
        {
            if (Module.onGameEnded)
                Module.onGameEnded($0);
        },
        status);
}

} // namespace

int runGame(const Options& options) {
    int status = 0;
    std::unique_ptr<GameSession> session = GameSession::start(options, status);
    if (!session || !session->windowed()) {
        const int ended = session ? session->run() : status;
        EM_ASM(
            {
                if (Module.onGameEnded)
                    Module.onGameEnded($0);
            },
            ended);
        return ended;
    }
    // The page asks the running game for its summary line (see ironshift_summary).
    EM_ASM({ Module.gameSession = $0; }, session.get());
    emscripten_set_main_loop_arg(pageFrame, session.release(), 0, false);
    return 0;
}

} // namespace app

// The running game's summary line, for the page (and its tests) to read between frames.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ironshift_summary(app::GameSession* session) {
    return session->summaryNow().c_str();
}
