#pragma once

namespace engine {
class Engine;
}

namespace window {

// Adds `count` box objects with MeshRenderers, sharing a few materials, in a grid on the ground
// in front of the main camera (or round the origin without one), under one new root object
// "BoxField" of the active scene. For measuring how drawing grows with the scene.
void addBoxField(engine::Engine& engine, int count);

} // namespace window
