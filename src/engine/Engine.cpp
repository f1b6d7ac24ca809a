#include "engine/Engine.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneSource.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/scene/SceneError.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <utility>

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
} // namespace

Engine::Engine()
    : routines_(time_), physics_(std::make_unique<Physics>(*this)),
      prefs_(std::make_unique<MemoryStore>()), active_(std::make_unique<Scene>(*this, "")),
      kept_(std::make_unique<Scene>(*this, "kept")), previous_(g_current) {
    active_->live_ = true;
    kept_->live_ = true;
    g_current = this;
}

Engine::~Engine() {
    unloadActive();
    kept_->live_ = false;
    for (const auto& root : kept_->roots())
        syncActivation(*root);
    for (const auto& root : kept_->roots())
        deliverDestroy(*root);
    kept_->freeObjects();
    if (g_current == this)
        g_current = previous_;
}

Engine* Engine::current() {
    return g_current;
}

void Engine::setPrefs(std::unique_ptr<Prefs> prefs) {
    prefs_ = std::move(prefs);
}

// --- Activation -----------------------------------------------------------------------------

// Outside a frame, removals wait until the outermost activation change has returned, so no
// hook's object is freed under it.
struct Engine::SyncScope {
    Engine& engine;
    explicit SyncScope(Engine& e) : engine(e) { ++engine.syncDepth_; }
    ~SyncScope() {
        if (--engine.syncDepth_ == 0 && !engine.inFrame_ && !engine.flushing_ &&
            !engine.destroyQueue_.empty())
            engine.flushDestroys();
    }
};

void Engine::syncActivation(GameObject& object) {
    SyncScope scope(*this);
    ++treeChanges_; // a walk under way asks again what it had worked out
    syncTree(object, object.computeActiveInHierarchy(), treeChanges_,
             object.scene().walksFetchAhead());
}

// `should` is the object's state as worked out when the tree had seen `changes` changes: each
// child's follows from it, unless a hook has changed the tree since.
void Engine::syncTree(GameObject& object, bool should, std::uint64_t changes, bool fetchAhead) {
    if (fetchAhead)
        pool::prefetchAhead(&object);
    if (should != object.activeInHierarchy_) {
        object.activeInHierarchy_ = should;
        if (object.tag_)
            object.scene_->listTagged(object, should);
        // Hooks may add components or change activation again; each step re-checks.
        for (std::size_t i = 0; i < object.components_.size(); ++i)
            updateComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        if (changes != treeChanges_) {
            should = object.computeActiveInHierarchy();
            changes = treeChanges_;
        }
        GameObject& child = *object.children_[i];
        syncTree(child, should && child.activeSelf_ && !child.suspended_ && !child.destroying_,
                 changes, fetchAhead);
    }
}

void Engine::syncComponent(Component& c) {
    SyncScope scope(*this);
    updateComponent(c);
}

// Inside a sync scope already.
void Engine::updateComponent(Component& c) {
    assert(c.object_ && "a component is synced through its object");
    auto shouldBeActive = [&] {
        return c.enabled_ && c.object_->activeInHierarchy_ && !c.destroyed_;
    };
    if (shouldBeActive() == c.active_)
        return;
    if (!c.active_) {
        if (!c.created_) {
            c.created_ = true;
            c.creating_ = true; // routines may start from onCreate
            c.onCreate();
            c.creating_ = false;
            if (c.active_)
                return;
            if (!shouldBeActive()) {
                if (c.ranRoutine_)
                    routines_.stopAll(&c);
                return;
            }
        }
        c.active_ = true;
        if (!c.listed_ && (c.wantsFrame_ || c.wantsLateFrame_ || c.wantsPhysicsStep_)) {
            c.listed_ = true;
            pending_.emplace_back(&c);
        }
        if (!c.started_)
            startQueue_.emplace_back(&c);
        c.onActivate();
    } else {
        c.active_ = false;
        listsDirty_ = true;
        if (c.ranRoutine_)
            routines_.stopAll(&c);
        c.onDeactivate();
    }
}

// --- Objects --------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : *active_;
    GameObject& object = scene.createObject(std::move(name), parent);
    syncActivation(object);
    return object;
}

GameObject* Engine::find(std::string_view path) const {
    if (auto* found = active_->find(path))
        return found;
    return kept_->find(path);
}

TaggedObjects Engine::findWithTag(std::string_view tag) const {
    if (tag == Scene::untagged()) {
        // Untagged objects, most of a scene, are not listed: a search for them walks the tree.
        auto found = std::make_shared<std::vector<GameObject*>>();
        std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
            if (!object.activeInHierarchy())
                return;
            if (!object.tag_)
                found->push_back(const_cast<GameObject*>(&object));
            for (const auto& child : object.children_)
                visit(*child);
        };
        for (const Scene* scene : {active_.get(), kept_.get()})
            for (const auto& root : scene->roots_)
                visit(*root);
        return TaggedObjects(std::move(found));
    }
    TaggedObjects inActive = active_->activeWithTag(tag);
    TaggedObjects inKept = kept_->activeWithTag(tag);
    if (inKept.empty())
        return inActive;
    if (inActive.empty())
        return inKept;
    auto both = std::make_shared<std::vector<GameObject*>>(inActive);
    both->insert(both->end(), inKept.begin(), inKept.end());
    return TaggedObjects(std::move(both));
}

GameObject* Engine::findOneWithTag(std::string_view tag) const {
    if (tag == Scene::untagged()) {
        const TaggedObjects found = findWithTag(tag);
        return found.empty() ? nullptr : found.front();
    }
    for (const Scene* scene : {active_.get(), kept_.get()})
        if (const TaggedObjects found = scene->activeWithTag(tag); !found.empty())
            return found.front();
    return nullptr;
}

void Engine::destroy(GameObject& object, double delay) {
    if (object.destroying_)
        return;
    if (delay > 0) {
        for (const auto& d : delayedDestroys_)
            if (d.object.get() == &object)
                return;
        delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time + delay});
        return;
    }
    object.destroying_ = true;
    ++treeChanges_;
    destroyQueue_.emplace_back(&object);
    if (!inFrame_ && syncDepth_ == 0 && !flushing_)
        flushDestroys();
}

void Engine::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (&root->scene() == kept_.get())
        return;
    auto owned = root->scene().takeRoot(*root);
    if (!owned)
        return;
    owned->moveToScene(*kept_);
    kept_->adoptRoot(std::move(owned));
    ++treeChanges_;
}

// --- Scenes ---------------------------------------------------------------------------------

bool Engine::isValidSceneName(std::string_view name) {
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
}

bool Engine::loadScene(const std::string& name) {
    return requestLoad(name, /*frameDelay=*/0);
}

bool Engine::loadSceneAsync(const std::string& name) {
    return requestLoad(name, /*frameDelay=*/1);
}

// The one place a load request is judged: the name is checked and the scene prepared (parsed or
// taken from the cache) now, so the answer is true to what will happen at the frame's end.
bool Engine::requestLoad(const std::string& name, int frameDelay) {
    if (!isValidSceneName(name)) {
        // SceneError escapes control characters, so a hostile name stays one log line.
        log_.write(SceneError("Scene load refused: invalid scene name \"" + name + "\"").what());
        return false;
    }
    std::string error;
    if (!source_ || !source_->prepare(name, error)) {
        log_.write(source_ ? error : "Scene load failed: no scene source for \"" + name + "\"");
        return false;
    }
    if (!inFrame_ && frameDelay == 0) {
        pendingLoad_ = {};
        applyLoad(name);
        return true;
    }
    pendingLoad_ = {name, time_.frame + frameDelay}; // of the valid requests, the last one wins
    return true;
}

std::vector<Ref<GameObject>> Engine::rootSnapshot(const Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.roots_.size());
    for (const auto& root : scene.roots_)
        roots.emplace_back(root.get());
    return roots;
}

void Engine::applyLoad(const std::string& name) {
    unloadActive();
    active_ = std::make_unique<Scene>(*this, name);
    source_->build(name, *active_);
    active_->live_ = true;
    // Hooks may move roots away (objects kept across loads), so walk a snapshot.
    for (auto& root : rootSnapshot(*active_))
        if (GameObject* object = root.get(); object && &object->scene() == active_.get())
            syncActivation(*object);
    startBeforeInput_ = true;
}

void Engine::unloadActive() {
    if (!active_)
        return;
    active_->live_ = false;
    for (auto& root : rootSnapshot(*active_))
        if (GameObject* object = root.get(); object && &object->scene() == active_.get())
            syncActivation(*object);
    // Without a component that acts in onDestroy there is nothing to call: freeing follows.
    if (active_->destroyHooks_)
        for (auto& root : rootSnapshot(*active_))
            if (GameObject* object = root.get(); object && &object->scene() == active_.get())
                deliverDestroy(*object);
    compactLists();
    active_->freeObjects();
    // The unloaded scene's routines were all stopped: free them now, so reloads with no frame
    // between them do not pile them up.
    routines_.sweep();
}

// onDestroy for every created component of the tree, parents first.
void Engine::deliverDestroy(GameObject& object) {
    if (object.scene_->walksFetchAhead())
        pool::prefetchAhead(&object);
    object.destroying_ = true;
    ++treeChanges_;
    for (std::size_t i = 0; object.destroyHooks_ && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_ && !c.destroyed_) {
            c.destroyed_ = true;
            c.onDestroy();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        deliverDestroy(*object.children_[i]);
}

void Engine::freeObject(GameObject& object) {
    listsDirty_ = true;
    std::function<void(GameObject&)> unindex = [&](GameObject& o) {
        o.scene_->listTagged(o, false);
        --o.scene_->objectCount_;
        for (auto& c : o.children_)
            unindex(*c);
    };
    unindex(object);
    if (object.parent_) {
        object.parent_->children_.take(&object); // the returned owner frees it here
    } else {
        object.scene_->takeRoot(object); // the returned owner frees it here
    }
}

void Engine::flushDestroys() {
    if (flushing_)
        return;
    flushing_ = true;
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (GameObject* object = ref.get())
                syncActivation(*object); // destroying_ makes it inactive
        for (auto& ref : queue)
            if (GameObject* object = ref.get())
                deliverDestroy(*object);
        compactLists();
        for (auto& ref : queue)
            if (GameObject* object = ref.get())
                freeObject(*object);
    }
    flushing_ = false;
}

// --- Frame loop -----------------------------------------------------------------------------

std::uint64_t Engine::addInputHook(std::function<void()> hook) {
    inputHooks_.emplace_back(nextHookId_, std::move(hook));
    return nextHookId_++;
}

void Engine::removeInputHook(std::uint64_t id) {
    std::erase_if(inputHooks_, [&](const auto& h) { return h.first == id; });
}

void Engine::mergePending() {
    if (pending_.empty())
        return;
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    auto insert = [&](std::vector<Component*>& list, Component* c) {
        // Activations mostly come in scene order: then this appends.
        if (list.empty() || list.back()->order_ < c->order_)
            list.push_back(c);
        else
            list.insert(std::upper_bound(list.begin(), list.end(), c, byOrder), c);
    };
    for (Component* c : pending_) {
        if (c->wantsFrame_)
            insert(frameList_, c);
        if (c->wantsLateFrame_)
            insert(lateList_, c);
        if (c->wantsPhysicsStep_)
            insert(physicsList_, c);
    }
    pending_.clear();
}

void Engine::compactLists() {
    if (!std::exchange(listsDirty_, false))
        return;
    // One pass a list; an inactive component leaving the lists may be listed again later.
    auto gone = [](Component* c, bool Component::*wants) {
        if (!c->active_) {
            c->listed_ = false;
            return true;
        }
        return wants && !(c->*wants); // a base hook that ran once: the type does not override it
    };
    std::erase_if(frameList_, [&](Component* c) { return gone(c, &Component::wantsFrame_); });
    std::erase_if(lateList_, [&](Component* c) { return gone(c, &Component::wantsLateFrame_); });
    std::erase_if(physicsList_,
                  [&](Component* c) { return gone(c, &Component::wantsPhysicsStep_); });
    std::erase_if(pending_, [&](Component* c) { return gone(c, nullptr); });
    std::erase_if(startQueue_, [](const Component* c) { return !c->active_; });
}

template <class Hook>
void Engine::runList(std::vector<Component*>& list, bool Component::*wants, Hook hook) {
    // Entries added during the pass wait in pending_, so indices stay valid. Long lists outgrow
    // the caches: the component some steps ahead (its first two lines, where a small type's
    // fields are) is fetched while this one runs.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i + kAhead < list.size()) {
            const char* ahead = reinterpret_cast<const char*>(list[i + kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        Component* c = list[i];
        if (c->active_ && c->started_) {
            hook(*c);
            if (!(c->*wants))
                listsDirty_ = true; // the base hook ran: take it off this list
        }
    }
}

void Engine::runStartPhase() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->active_ && !c->started_) {
            c->started_ = true;
            c->onStart();
        }
    }
    std::erase_if(startQueue_, [](const Component* c) { return c->started_; });
    mergePending();
}

void Engine::step(double realSeconds) {
    time_.advance(realSeconds);
    inFrame_ = true;

    // A scene loaded since the last frame starts before its first input (a scripted press, say),
    // as a player meets it only after its first picture.
    if (std::exchange(startBeforeInput_, false))
        runStartPhase();
    for (std::size_t i = 0; i < inputHooks_.size(); ++i)
        inputHooks_[i].second();

    physicsAccumulator_ += time_.delta;
    for (int steps = 0; physicsAccumulator_ + 1e-9 >= Time::kFixedStep; ++steps) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;
            break;
        }
        physicsAccumulator_ -= Time::kFixedStep;
        physics_->step(Time::kFixedStep);
        runList(physicsList_, &Component::wantsPhysicsStep_,
                [](Component& c) { c.onPhysicsStep(); });
    }

    runStartPhase();
    runList(frameList_, &Component::wantsFrame_, [](Component& c) { c.onFrame(); });
    routines_.resumeReady();
    runList(lateList_, &Component::wantsLateFrame_, [](Component& c) { c.onLateFrame(); });
    if (render_)
        render_();
    endOfFrame();
    input_.endFrame();
    inFrame_ = false;
}

void Engine::endOfFrame() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (time_.time + 1e-9 >= it->dueTime) {
            if (GameObject* object = it->object.get())
                destroy(*object);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    flushDestroys();
    if (!pendingLoad_.empty() && time_.frame >= pendingLoad_.dueFrame) {
        applyLoad(std::exchange(pendingLoad_.name, {}));
    }
    compactLists();
    prefs_->commit();
}

void Engine::quit() {
    std::function<void(GameObject&)> visit = [&](GameObject& object) {
        for (std::size_t i = 0; i < object.components_.size(); ++i)
            if (object.components_[i]->active_)
                object.components_[i]->onQuit();
        for (std::size_t i = 0; i < object.children_.size(); ++i)
            visit(*object.children_[i]);
    };
    for (Scene* scene : {active_.get(), kept_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i)
            visit(*scene->roots_[i]);
    prefs_->commit();
}

} // namespace engine
