#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ServiceTable.h"
#include "engine/Time.h"
#include "engine/prefs/Prefs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Physics;
class Prefs;
class Scene;
class SceneSource;

// Owns the scenes, the frame loop and the services components reach through `engine()`.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for the game's static facades; the newest live one.
    static Engine* current();

    Time& time() { return time_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }
    RoutineScheduler& routines() { return routines_; }
    Physics& physics() { return *physics_; }
    Prefs& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<Prefs> prefs);
    // The outside services of this run (SDKs, their settings); empty until someone sets them.
    ServiceTable& services() { return services_; }

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    const Scene& activeScene() const { return *active_; }
    const Scene& keptScene() const { return *kept_; }

    // --- Scenes by name -------------------------------------------------------------------
    void setSceneSource(SceneSource* source) { source_ = source; }
    static bool isValidSceneName(std::string_view name);
    // Synchronous replacing load. The name is checked and the scene prepared when requested;
    // requested during a frame it takes effect at the end of that frame, outside a frame at
    // once. False (and a log line) when the scene cannot be loaded: nothing changes then. Of the
    // valid requests made before they apply, the last one wins.
    bool loadScene(const std::string& name);
    // Takes effect at the end of the frame after the one it was requested in.
    bool loadSceneAsync(const std::string& name);
    bool loadPending() const { return !pendingLoad_.empty(); }
    // Moves a root object (or the root of the object's tree) into the scene kept across loads.
    void keepAcrossLoads(GameObject& object);

    // --- Objects ----------------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Active scene first, then the kept scene.
    GameObject* find(std::string_view path) const;
    // Active objects with the tag, the active scene's first, each scene's in creation order.
    // The result is shared, not copied, and does not change while it is held.
    TaggedObjects findWithTag(std::string_view tag) const;
    GameObject* findOneWithTag(std::string_view tag) const;
    template <class T> T* findFirst() const;
    void destroy(GameObject& object, double delay = 0.0);

    // --- Frame loop -------------------------------------------------------------------------
    // One frame of `realSeconds` real time.
    void step(double realSeconds = 1.0 / 60.0);
    bool inFrame() const { return inFrame_; }
    // Called in the input phase of every frame, in the order added.
    std::uint64_t addInputHook(std::function<void()> hook);
    void removeInputHook(std::uint64_t id);
    void setRenderHook(std::function<void()> hook) { render_ = std::move(hook); }
    // Delivers onQuit to every active component.
    void quit();

    // --- Used by objects and components -----------------------------------------------------
    void syncActivation(GameObject& object);
    void syncComponent(Component& component);
    std::uint64_t nextOrder() { return ++orderCounter_; }

private:
    struct PendingLoad {
        std::string name;
        std::int64_t dueFrame = 0; // applied at the end of this frame (or later)
        bool empty() const { return name.empty(); }
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double dueTime;
    };

    void syncTree(GameObject& object, bool should, std::uint64_t changes, bool fetchAhead);
    void updateComponent(Component& component);
    void runStartPhase();
    template <class Hook>
    void runList(std::vector<Component*>& list, bool Component::*wants, Hook hook);
    void mergePending();
    void compactLists();
    void endOfFrame();
    void flushDestroys();
    void freeObject(GameObject& object);
    bool requestLoad(const std::string& name, int frameDelay);
    void applyLoad(const std::string& name);
    void unloadActive();
    void deliverDestroy(GameObject& object);
    static std::vector<Ref<GameObject>> rootSnapshot(const Scene& scene);

    Time time_;
    Log log_;
    Input input_;
    Random random_;
    Screen screen_;
    RoutineScheduler routines_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Prefs> prefs_;
    ServiceTable services_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    SceneSource* source_ = nullptr;

    // Plain pointers: a component is freed only with its object, and every free comes after
    // compactLists has taken the inactive ones off these lists, so an entry is never dangling.
    std::vector<Component*> frameList_, lateList_, physicsList_, startQueue_, pending_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    PendingLoad pendingLoad_;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> inputHooks_;
    std::uint64_t nextHookId_ = 1;
    std::function<void()> render_;
    std::uint64_t orderCounter_ = 0;
    bool inFrame_ = false;
    bool startBeforeInput_ = false; // a scene was loaded since the last frame began
    bool flushing_ = false;
    // Some list entry may be gone: deactivated, freed, or its type found not to want the call.
    bool listsDirty_ = false;
    int syncDepth_ = 0;
    // Changes to what makes objects active (own flags, parents, scenes, removals), counted.
    std::uint64_t treeChanges_ = 0;
    struct SyncScope;
    double physicsAccumulator_ = 0.0;
    Engine* previous_ = nullptr;
};

template <class T> T* Engine::findFirst() const {
    std::function<T*(const GameObject&)> search = [&](const GameObject& object) -> T* {
        if (!object.activeInHierarchy())
            return nullptr;
        if (auto* found = object.getComponent<T>())
            return found;
        for (const auto& child : object.children())
            if (auto* found = search(*child))
                return found;
        return nullptr;
    };
    for (const Scene* scene : {active_.get(), kept_.get()})
        for (const auto& root : scene->roots())
            if (auto* found = search(*root))
                return found;
    return nullptr;
}
} // namespace engine
