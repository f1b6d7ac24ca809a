#pragma once
#include <string>

namespace engine {

class Scene;

// Where the engine gets scenes by name from.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Makes the named scene ready to build (parsing it once); false with one line in `error`
    // when it cannot be used, in which case nothing of it is built.
    virtual bool prepare(const std::string& name, std::string& error) = 0;
    // Creates the prepared scene's objects in `scene`, which is not live yet.
    virtual void build(const std::string& name, Scene& scene) = 0;
};

} // namespace engine
