#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The about dialog: Back reloads the scene into a fresh main menu; the two outside links.
class AboutUsHandler : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AboutUsHandler>& type);

    void BackButtonClicked();
    void MoreAppsButton();
    void PrivacyPolicy();
};
