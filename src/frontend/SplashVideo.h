#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/scene/ComponentFields.h"

#include <string>

// The splash scene's only job: show a loading picture and start the gameplay scene.
class SplashVideo : public engine::Component {
public:
    std::string sceneToLoad;
    engine::Ref<engine::GameObject> dummyloading;

    void onStart() override;
    static void describe(engine::TypeBuilder<SplashVideo>& type);

private:
    engine::Routine LoadScene();
};
