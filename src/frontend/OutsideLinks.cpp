/*
 * Turns a Link value into an address from the platform settings and passes it to the URL opener;
 * both services are looked up on each call, and if either is absent the request ends with a log
 * line.
 */
#include "frontend/OutsideLinks.h"

#include "engine/ServiceTable.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "services/ServiceLog.h"

namespace {

const std::string& addressOf(const platform::Settings& settings, OutsideLinks::Link link) {
    switch (link) {
    case OutsideLinks::Link::RateUs:
        return settings.rateUsUrl;
    case OutsideLinks::Link::MoreGames:
        return settings.moreGamesUrl;
    case OutsideLinks::Link::PrivacyPolicy:
        // Leaves the switch for the return below it, which gives every path a result.
        break;
    }
    return settings.privacyPolicyUrl;
}

} // namespace

void OutsideLinks::open(const engine::ServiceTable& services, Link link) {
    const auto* settings = services.get<const platform::Settings>();
    auto* opener = services.get<platform::UrlOpener>();
    if (!settings || !opener) {
        ServiceLog::write("Menu: cannot open an outside address: no settings or URL opener");
        return;
    }
    opener->open(addressOf(*settings, link));
}
