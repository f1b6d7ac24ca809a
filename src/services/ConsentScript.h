#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <string>

namespace platform {
class AdMediation;
}

// The advertising consent dialog of the main menu. Asks once; the answer is kept, and every
// later main-menu entry starts the ad SDK with it at once.
class ConsentScript : public engine::Component {
public:
    // Stored keys: "ConsentAccepted" records that the dialog was answered, "ConsentGiven" the
    // answer (1 yes, 0 no).
    static constexpr const char* kAnsweredKey = "ConsentAccepted";
    static constexpr const char* kAnswerKey = "ConsentGiven";

    static void describe(engine::TypeBuilder<ConsentScript>& type);

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

    // Starts the ad SDK and tells the big banner whether requests may be personalised.
    void InitilizedSDKs(bool consent);
    // A rewarded video is loaded as soon as the SDK is up, so one is ready before it is asked for.
    void OnFenwaryInitialized();

    void onStart() override;
    void onDeactivate() override;

    std::string TermConditionsLink; // scene value; empty: the address in the settings
    engine::Ref<engine::GameObject> dilog;

private:
    void answer(bool consent);
    void attachInitHandler(platform::AdMediation& sdk);
    void detachInitHandler();

    // The SDK this instance's handler is attached to. At most one instance is attached at a
    // time, even with two dialogs alive.
    platform::AdMediation* attachedTo_ = nullptr;
    static inline ConsentScript* attached_ = nullptr;
};
