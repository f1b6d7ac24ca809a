/*
 * Stands in for a browser by recording addresses. A refused one is not recorded, and the caller
 * gets no exception.
 */
#include "platform/StandInUrlOpener.h"

#include "engine/Log.h"

namespace platform {

void StandInUrlOpener::open(const std::string& address) {
    if (address.empty()) {
        log_.write("Opening URL refused: the address is empty (see content/settings.json)");
        return;
    }
    opened_.push_back(address);
    log_.write("Opening URL: " + address);
}

} // namespace platform
