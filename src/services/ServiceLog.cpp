/*
 * Turns exceptions from a callback into lines in the running engine's log.
 */
#include "services/ServiceLog.h"

#include "engine/Engine.h"

#include <exception>

void ServiceLog::write(const std::string& line) {
    if (auto* engine = engine::Engine::current())
        engine->log().write(line);
}

void ServiceLog::guard(const std::string& what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        write(what + " failed: " + error.what());
    } catch (...) {
        // Covers thrown values not derived from std::exception, which carry no message to print.
        write(what + " failed: unknown error");
    }
}
