/*
 * Stops the car and starts the button's animation when a collider belonging to the player's car
 * enters, and hides its own object at start if the stored preference says the tutorial is done.
 */
#include "levels/Tutorial_Show_Enabler.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

void Tutorial_Show_Enabler::onStart() {
    // A missing preference reads as 0, so the hint stays until 1 has been stored.
    if (prefs().getInt("Tutorial_Done", 0) == 1)
        gameObject().setActive(false);
}

// The car's bodies sit below the form that holds them, so the tag is read at the root.
void Tutorial_Show_Enabler::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* root = &other.gameObject();
    // Climbs until an object has no parent; a collider on an unparented object is its own root.
    while (root->parent())
        root = root->parent();
    if (!root->compareTag("PlayerCar"))
        return;
    // The body stopped is the one on `car`, not the one that entered. A kinematic body ignores
    // forces and collisions, and nothing here makes it dynamic again.
    if (engine::GameObject* body = car.get())
        if (auto* rigidbody = body->getComponent<engine::Rigidbody>())
            rigidbody->isKinematic = true;
    if (engine::GameObject* button = transformButton.get())
        if (auto* animator = button->getComponent<engine::Animator>())
            animator->setEnabled(true);
}

void Tutorial_Show_Enabler::describe(engine::TypeBuilder<Tutorial_Show_Enabler>& type) {
    type.field("transformButton", &Tutorial_Show_Enabler::transformButton)
        .required()
        .field("car", &Tutorial_Show_Enabler::car)
        .required();
}

ENGINE_COMPONENT(Tutorial_Show_Enabler);
