/*
 * Shows the loading picture a tenth of a second after the scene starts, then begins loading the
 * scene named in its field.
 */
#include "frontend/SplashVideo.h"

#include "engine/scene/ComponentRegistry.h"

#include "engine/Engine.h"

ENGINE_COMPONENT(SplashVideo);

void SplashVideo::describe(engine::TypeBuilder<SplashVideo>& t) {
    t.field("sceneToLoad", &SplashVideo::sceneToLoad)
        .field("dummyloading", &SplashVideo::dummyloading);
}

void SplashVideo::onStart() {
    startRoutine(LoadScene());
}

engine::Routine SplashVideo::LoadScene() {
    co_await engine::wait(0.1);
    // A scene with no picture set still goes on to load the next one.
    if (auto* picture = dummyloading.get())
        picture->setActive(true);
    engine().loadSceneAsync(sceneToLoad);
}
