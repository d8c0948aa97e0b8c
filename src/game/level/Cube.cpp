// Preparing a track segment for a level (see Cube.h).
#include "game/level/Cube.h"

#include <algorithm>

#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/level/PointsMove.h"
#include "game/level/StaticBatch.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/pool/Pool.h"
#include "platform/render/MeshRenderer.h"

namespace fl {

namespace {
constexpr int firstSmallDeco = 8;     // the segments use small decorations 8..12
constexpr int endSmallDeco = 13;
constexpr float minDecoScale = 5, maxDecoScale = 8;
constexpr float minBuildingDrop = -80, maxBuildingDrop = 0;  // buildings sink by up to 80: varied skyline
}  // namespace

void Cube::OnStart() {
  CreateaMaps* maps = CreateaMaps::ins;
  Pool* decoPool = ManagerPool::ins ? ManagerPool::ins->decoPool : nullptr;

  // 1. Every segment of a level wears the level's look.
  if (maps && maps->typeCube >= 0 && maps->typeCube < static_cast<int>(maps->cubeMesh.size()) &&
      maps->typeCube < static_cast<int>(maps->cubeMat.size())) {
    for (int i = 0; i < 3; ++i) {
      if (i < static_cast<int>(meshfillter.size()) && meshfillter[i]) meshfillter[i]->mesh = maps->cubeMesh[maps->typeCube];
      if (i < static_cast<int>(mesrenderer.size()) && mesrenderer[i]) mesrenderer[i]->material = maps->cubeMat[maps->typeCube];
    }
  }

  // 2. All spawn places are free again.
  posSpawn.assign(posSpawn2.begin(), posSpawn2.end());

  // The path points learn the number the builder has just given the segment.
  for (Transform* p : {posStart, posEnd})
    if (p)
      if (auto* pm = p->GetComponent<PointsMove>()) pm->TakeIdCube();

  // 4 (done early, so a bare segment is consistent too). All building places are free again.
  listPosDecoBuilding.assign(listPosDecoBuilding2.begin(), listPosDecoBuilding2.end());

  if (!maps || !decoPool) {
    Debug::LogWarning("Cube: no level builder or deco pool; segment " + std::to_string(id) + " left bare");
  } else {
    // 3. Small decorations; two may share a place.
    const bool decoReady = static_cast<int>(maps->listDeco.size()) >= endSmallDeco && !listPosDeco.empty();
    if (countDeco > 0 && !decoReady)
      Debug::LogWarning("Cube: needs 13 small decorations and a decoration place; none placed");
    for (int i = 0; i < countDeco && decoReady; ++i) {
      const int t = Random::Range(firstSmallDeco, endSmallDeco);
      const int p = Random::Range(0, static_cast<int>(listPosDeco.size()));
      const Template* deco = maps->listDeco[t];
      GameObject* place = listPosDeco[p];
      if (!deco || !place) continue;
      Transform* d = decoPool->Spawn(*deco, place->transform->position(), Quat::identity);
      const float s = Random::Range(minDecoScale, maxDecoScale);
      d->localScale = Vector3(s, s, s);
    }

    // 5-6. Two buildings, the first on a far place (3..5), the second on a near one (0..2).
    if (!maps->listDecoBuilding.empty() && listPosDecoBuilding.size() >= 6) {
      maps->CombineStatic(maps->listDecoBuilding[0]);
      const int ranges[2][2] = {{3, 6}, {0, 3}};
      for (const auto& range : ranges) {
        const int t = Random::Range(0, static_cast<int>(maps->listDecoBuilding.size()));
        const int k = Random::Range(range[0], range[1]);
        const float y = Random::Range(minBuildingDrop, maxBuildingDrop);
        const Template* building = maps->listDecoBuilding[t];
        Transform* place = listPosDecoBuilding[k];
        if (!building || !place) continue;
        Transform* b = decoPool->Spawn(*building, place->position() + Vector3(0, y, 0), Quat::identity);
        if (maps->IsStaticCombined(building)) CombineStaticMeshes(*b->gameObject);
      }
    } else {
      Debug::LogWarning("Cube: needs building templates and six building places; no buildings placed");
    }
  }

  // 7. The finish stands only at the end of the last segment of a normal track.
  if (dich) dich->SetActive(maps && id != 0 && id == maps->countCube - 1);
}

}  // namespace fl
