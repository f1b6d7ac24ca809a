#pragma once
#include "platform/BannerView.h"

#include <memory>
#include <string>

namespace platform {

// The ad network SDK: creates banner views. Throws SdkError when it refuses a view.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The shared instance the game talks to; null while no platform services run.
    static AdNetwork* instance() { return shared_; }
    static void setInstance(AdNetwork* sdk) { shared_ = sdk; }

    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, int width,
                                                         int height, int x, int y) = 0;

private:
    static inline AdNetwork* shared_ = nullptr;
};

} // namespace platform
