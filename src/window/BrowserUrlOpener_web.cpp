#include "window/BrowserUrlOpener.h"

#include "engine/Log.h"
#include "platform/Settings.h"

#include <emscripten.h>

#include <algorithm>

namespace window {

BrowserUrlOpener::BrowserUrlOpener(engine::Log& log, const platform::Settings& settings)
    : log_(log) {
    for (const std::string* address : {&settings.rateUsUrl, &settings.moreGamesUrl,
                                       &settings.privacyPolicyUrl, &settings.termsUrl})
        if (!address->empty())
            addresses_.push_back(*address);
}

void BrowserUrlOpener::open(const std::string& address) {
    const bool https = address.rfind("https://", 0) == 0 && address.size() > 8;
    // The whole string must match: a listed address with a query or slash added is not known.
    const bool known = std::find(addresses_.begin(), addresses_.end(), address) != addresses_.end();
    // The settings' addresses are plain text; anything else is named only by why it was refused.
    if (!https || !known) {
        log_.write(std::string("Opening URL refused: ") +
                   (https ? "the address is not one of content/settings.json"
                          : "only https: addresses are opened"));
        return;
    }
    log_.write("Opening URL " + address);
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
}

} // namespace window
