#pragma once
#include "engine/Component.h"
#include "engine/scene/ComponentFields.h"

// The rate-us prompt: Rate now and Never end it for good, Not now lets it come back three menu
// starts later.
class RateUsHandler : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RateUsHandler>& type);

    void RateUsClicked();
    void NotNowClicked();
    void NeverClicked();
};
