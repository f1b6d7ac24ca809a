#include "services/MediationCalls.h"

#include "platform/AdMediation.h"
#include "services/ServiceLog.h"

#include <string>

bool MediationCalls::initialised() {
    auto* sdk = platform::AdMediation::instance();
    bool result = false;
    if (sdk)
        ServiceLog::guard("isInitialized", [&] { result = sdk->isInitialized(); });
    return result;
}

void MediationCalls::hideNativeAd(int placement) {
    if (auto* sdk = platform::AdMediation::instance())
        ServiceLog::guard("hideNativeAd(" + std::to_string(placement) + ")",
                          [&] { sdk->hideNativeAd(placement); });
}

bool MediationCalls::rewardedVideoAvailable(int placement) {
    auto* sdk = platform::AdMediation::instance();
    bool result = false;
    if (sdk)
        ServiceLog::guard("isRewardedVideoAvailable",
                          [&] { result = sdk->isRewardedVideoAvailable(placement); });
    return result;
}

engine::Channel<>* MediationCalls::rewardedVideoCompleted() {
    auto* sdk = platform::AdMediation::instance();
    return sdk ? &sdk->rewardedVideoCompleted : nullptr;
}

engine::Channel<>* MediationCalls::rewardedVideoClosed() {
    auto* sdk = platform::AdMediation::instance();
    return sdk ? &sdk->rewardedVideoClosed : nullptr;
}
