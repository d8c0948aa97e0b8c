// Shatters an object: every visible mesh renderer under it is cut into fragment
// objects, each with its own piece of the mesh, a box collider and a rigid body,
// thrown outward from the object's centre; the fragments fade out and are freed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class GameObject;
class Material;

struct FractureSettings {
  int piecesPerMesh = 6;        // fragments cut from each renderer's mesh (at most its triangle count)
  float burstSpeed = 6;         // units per second outward from the object's centre
  float upSpeed = 3;            // units per second added upward
  float spin = 8;               // radians per second, largest random spin
  float fadeDelay = 0.6f;       // seconds the fragments show fully
  float fadeTime = 0.8f;        // seconds over which they fade to nothing, then are freed
  int layer = 0;                // physics layer of the fragments
  bool useGravity = true;
  bool deactivateSource = true; // switch the shattered object off (a pool re-activates it)
  uint32_t seed = 1;            // the cut and the throw; the global random generator is left alone
};

// Fades the fragments of one shatter and frees them all (they sit under its object).
class FractureFade : public Behaviour {
 public:
  float delay = 0.6f;  // seconds before fading starts
  float fade = 0.8f;   // seconds to transparent
  float age = 0;       // seconds since the shatter
  std::vector<std::shared_ptr<Material>> materials;  // the fragments' own copies, faded together
  std::vector<float> alphas;                         // each copy's alpha at the shatter

  void Update() override;
};

struct MeshFracture {
  // The root object that holds the fragments (null when nothing under `object` was
  // visible); its children are the fragments, already placed and moving.
  static GameObject* Shatter(GameObject& object, const FractureSettings& settings = {});
};

}  // namespace fl
