#pragma once
#include "engine/GameObject.h"
#include "engine/Hooks.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <typeinfo>

namespace engine {

class Collider;
class Engine;
class GameObject;
class Log;
class Prefs;
class Random;
class Transform;
struct Time;

// Base of everything placed on a GameObject.
//
// Lifecycle, in the order the engine calls it:
//   onCreate     once, the first time the object is active in the hierarchy
//   onActivate   each time it becomes active (and enabled), right after onCreate the first time
//   onStart      once, in the start phase of the first frame it is active, before its onFrame
//   onFrame, onLateFrame, onPhysicsStep   while active
//   onDeactivate each time it stops being active; its routines are stopped just before
//   onDestroy    once, when its object is freed (only if onCreate ran)
// Frame order: input, fixed physics steps (triggers and collisions), onStart of new components,
// onFrame, routines whose wait is over, onLateFrame, render, then removals, scene loads and the
// store commit. In the first frame after a scene load, the new scene's onStart comes before input.
// onFrame, onLateFrame and onPhysicsStep run only for components that override them: the base
// versions take the component off their list, so an override must not call them.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onStart() {}
    virtual void onFrame();
    virtual void onLateFrame();
    virtual void onPhysicsStep();
    virtual void onDeactivate() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&) {}
    virtual void onQuit() {}

    GameObject& gameObject() const {
        assert(object_ && "a component lives on an object");
        return *object_;
    }
    Transform& transform() const;
    // Kept on the component, so per-frame code reaches the engine without reading its object.
    Engine& engine() const {
        assert(engine_ && "a component lives on an object");
        return *engine_;
    }
    Time& time() const;
    Log& log() const;
    Prefs& prefs() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Active in the hierarchy and enabled, with onActivate delivered.
    bool isActiveAndEnabled() const { return active_; }

    // Starting fails (logged, empty handle) when the component is not active.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string name, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(const std::string& name); // only routines started with that name
    void stopAllRoutines();

    template <class T> T* getComponent() const;

    // Registered type name for components the registry made; empty for the others, and for
    // types it does not know. A type registered under two names answers with the first.
    const std::string& typeName() const;
    // What the registry calls as it learns a type.
    static void nameType(const std::type_info& type, const std::string& name);

private:
    friend class Engine;
    friend class GameObject;
    friend class ComponentRegistry;

    // What the type is known to keep of the base's hooks: those it keeps it is never listed for.
    void knowHooks(const Hooks& hooks) {
        started_ = !hooks.start;
        wantsFrame_ = hooks.frame;
        wantsLateFrame_ = hooks.lateFrame;
        wantsPhysicsStep_ = hooks.physicsStep;
        destroyHook_ = hooks.destroy;
    }

    // The flags first and packed: they fill the room the base leaves after its own, so a small
    // component with a few fields of its own fits one 64-byte block.
    bool wantsFrame_ = true;
    bool wantsLateFrame_ = true;
    bool wantsPhysicsStep_ = true;
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool creating_ : 1 = false; // inside onCreate
    bool active_ : 1 = false;
    bool started_ : 1 = false; // onStart has run, or the type has none
    bool destroyed_ : 1 = false;
    bool listed_ : 1 = false;         // on the engine's per-frame lists or waiting for them
    bool ranRoutine_ : 1 = false;     // has started a routine: only then is there any to stop
    bool destroyHook_ : 1 = true;     // unless its type is known to keep the empty onDestroy
    bool madeByRegistry_ : 1 = false; // typeName() answers with its registered name
    GameObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    std::uint64_t order_ = 0; // scene order of per-frame calls
};

template <class T> T* Component::getComponent() const {
    return object_->getComponent<T>();
}
} // namespace engine
