// The level builder: picks the kind of level and its counts from the level
// number, builds the track from pooled segments and has it populated.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "game/level/Wave.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace fl {

class Cube;
class Enemy;
class Player;
class GameObject;
class Mesh;

class CreateaMaps : public Behaviour {
 public:
  static inline CreateaMaps* ins = nullptr;

  const Template* cube = nullptr;                  // the segment template; scene data
  std::vector<Cube*> listCube;                     // segments of the current track, index = segment number
  std::vector<Enemy*> listEnemy;                   // enemies of the current level (placed ones and a boss's minions)
  std::vector<const Template*> listPrefabsEnemy;   // enemy templates, at least five; scene data
  std::vector<const Template*> listPrefabsTrap;    // trap templates, at least six; only 1 .. count-5 are placed; scene data
  std::vector<const Template*> listPrefabsBoss;    // boss templates; scene data
  std::vector<Enemy*> listBoss;                    // the boss of the current boss level (one entry)
  Player* player = nullptr;                        // scene data
  int32_t level = 1;                               // current level number
  // The highest level: a year of play at half a minute a level, far from where the
  // next win's +1 would leave 32 bits. A stored level is read within 1 .. this.
  static constexpr int32_t maxLevel = 1000000;
  int32_t countCube = 0;                           // segments of a normal level
  int32_t countEnemy = 0;                          // enemies wanted besides the guard at the end
  int32_t countTrap = 0;                           // traps wanted
  Wave wave = Wave::Normal;                        // kind of the current level
  GameObject* procesMap = nullptr;                 // carries the UI_ProcessMoveMap; scene data
  std::vector<SkyMaterial> skyboxes;               // skies; scene data
  std::vector<const Template*> listDeco;           // small decorations, at least 13 (segments use 8..12); scene data
  std::vector<const Template*> listDecoBuilding;   // buildings; scene data
  int32_t idBoss = 0;                              // index into listPrefabsBoss of the next boss
  int32_t typeCube = 0;                            // look of this level's segments
  std::vector<std::shared_ptr<const Mesh>> cubeMesh;  // segment looks; scene data
  std::vector<std::shared_ptr<Material>> cubeMat;  // segment materials, same length and order; scene data

  void Awake() override;
  void Update() override;  // developer shortcut: R changes the sky
  void OnDestroy() override;

  void Onstart();          // builds the level of the current `level`
  void CheckLevel();       // counts from the level number
  void CreateMap();        // the normal track
  void CreateMapBoss();    // the boss track
  void ChangeMySkybox();
  void CreateTrap();       // normal tracks: at most one trap per middle segment, nearest the end first
  void CreateEnemy();      // normal tracks: the guard, then up to two passes over the middle segments
  void CreateBoss();       // boss tracks: the boss on segment 1

  // Marks a template whose instances have their static meshes merged into one
  // batch as they are handed out; a second request for the same one is a no-op.
  void CombineStatic(const Template* t) {
    if (t) staticCombined_.insert(t);
  }
  bool IsStaticCombined(const Template* t) const { return staticCombined_.count(t) != 0; }

 private:
  bool ContentReady() const;   // logs what the scene data lacks
  void PlaceEnemy(Cube& segment, int place, const Template& t);
  // Both tracks begin alike: segment 0 at the origin, `decorations` drawn after
  // it is handed out; null with a log line when the template has no Cube.
  Cube* CreateFirstSegment(int (*decorations)());
  // Sets a segment's number and decorations, starts it and appends it and its
  // two path points to the track.
  void AddSegment(Cube& c, int id, int countDeco);
  std::set<const Template*> staticCombined_;
};

}  // namespace fl
