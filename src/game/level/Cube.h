// A track segment: a road of three mesh parts, two path points, spawn places for
// traps and enemies, places for decorations and buildings, and the finish marker.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace fl {

class MeshRenderer;

class Cube : public Behaviour {
 public:
  Transform* posStart = nullptr;                   // first path point (carries a PointsMove)
  Transform* posEnd = nullptr;                     // second path point (carries a PointsMove)
  std::vector<Transform*> posSpawn;                // free spawn places of this level; each placement takes one
  std::vector<Transform*> posSpawn2;               // every spawn place of the segment; scene data
  float cubeX = 0, cubeY = 0, cubeZ = 0;           // scene data: the road's footprint, for reference only
  int32_t id = 0;                                  // segment number on the track, 0 first
  int32_t countEnemy = 0;                          // enemy slots, 1 or 2, set by the builder
  int32_t countDeco = 0;                           // small decorations to place, set before OnStart
  std::vector<GameObject*> listPosDeco;            // places for small decorations; scene data
  std::vector<Transform*> listPosDecoBuilding;     // free building places of this level
  std::vector<Transform*> listPosDecoBuilding2;    // every building place, at least six; scene data
  // The road's three parts. A renderer here carries its mesh too, so `meshfillter`
  // (whose meshes change) and `mesrenderer` (whose materials change) name the same
  // three renderers in the same order; scene data.
  std::vector<MeshRenderer*> meshfillter;
  std::vector<MeshRenderer*> mesrenderer;
  GameObject* dich = nullptr;                      // the finish marker; scene data

  // Prepares the segment for this level: look, free places, decorations,
  // buildings, finish marker. The builder sets countDeco and id first.
  void OnStart();
};

}  // namespace fl
