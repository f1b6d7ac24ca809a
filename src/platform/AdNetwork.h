#pragma once
#include "platform/BannerView.h"

#include <memory>
#include <string>

namespace platform {

// The ad network SDK: creates banner views. Throws SdkError when it refuses a view.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, int width,
                                                         int height, int x, int y) = 0;
};

} // namespace platform
