#pragma once
#include <string>

namespace engine {
class ServiceTable;
}

// The outside addresses the menus open, taken from the settings and handed to the running URL
// opener. A missing opener or address is logged, never shown to the player.
class OutsideLinks {
public:
    enum class Link { RateUs, MoreGames, PrivacyPolicy };

    static void open(const engine::ServiceTable& services, Link link);
};
