/*
 * Looks up the running mediation SDK on each call and turns its absence into a quiet default:
 * false, no action or a null channel.
 */
#include "services/MediationCalls.h"

#include "platform/AdMediation.h"
#include "services/RunningService.h"
#include "services/ServiceLog.h"

#include <string>

bool MediationCalls::initialised() {
    auto* sdk = runningService<platform::AdMediation>();
    // Stays false when the SDK throws, so a failure reads as not initialised.
    bool result = false;
    if (sdk)
        ServiceLog::guard("isInitialized", [&] { result = sdk->isInitialized(); });
    return result;
}

void MediationCalls::hideNativeAd(int placement) {
    if (auto* sdk = runningService<platform::AdMediation>())
        ServiceLog::guard("hideNativeAd(" + std::to_string(placement) + ")",
                          [&] { sdk->hideNativeAd(placement); });
}

engine::Channel<>* MediationCalls::rewardedVideoCompleted() {
    auto* sdk = runningService<platform::AdMediation>();
    // The channel is a member of the SDK object, so the pointer must not outlive it.
    return sdk ? &sdk->rewardedVideoCompleted : nullptr;
}

engine::Channel<>* MediationCalls::rewardedVideoClosed() {
    auto* sdk = runningService<platform::AdMediation>();
    return sdk ? &sdk->rewardedVideoClosed : nullptr;
}
