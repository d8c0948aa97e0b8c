// The collision matrix that lets exactly the contacts the game needs happen
// (Layers.cpp lists each pair and why), over the layers named in game/Layers.h.
#pragma once

#include <string>

#include "game/Layers.h"

namespace fl {

class Scene;

namespace Layers {
// Sets the scene's collision matrix: every pair ignored except the listed ones.
// Called once at content start-up, before any object with a collider is made.
void SetupCollisionMatrix(Scene& scene);
// The layer an object with this tag lives on: "Ground", "Respawn" (the finish),
// "Trap", "Bullet", "Enemy", "Player", "NamDam"; Default for any other.
int ForTag(const std::string& tag);
}  // namespace Layers

}  // namespace fl
