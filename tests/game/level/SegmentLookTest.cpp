// A track segment's look: the road and the grass between them cover the ground's
// whole top once, without the grass lying under the road, and the grass's end
// faces still span the whole width below the road's end.
#include <cmath>

#include "game/GameInPlayFixture.h"
#include "content/level/LevelTuning.h"
#include "game/level/CreateaMaps.h"
#include "game/level/Cube.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fl {
namespace {

using SegmentLookInPlay = GameInPlayFixture;
using namespace LevelTuning;

// How many of a renderer's faces looking along `axis` (a unit axis) cover `point`,
// seen along that axis.
int FacesOver(const MeshRenderer& r, Vector3 point, Vector3 axis) {
  const Mesh& m = *r.mesh;
  const Matrix4 world = r.transform->localToWorldMatrix();
  // The two axes of the plane across `axis`.
  const int k = std::fabs(axis.x) > 0.5f ? 0 : std::fabs(axis.y) > 0.5f ? 1 : 2, u = (k + 1) % 3, v = (k + 2) % 3;
  int count = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vector3 p[3];
    for (int i = 0; i < 3; ++i) p[i] = Vector3(world * Vector4(m.positions[m.indices[t + i]], 1.0f));
    const Vector3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    if (glm::dot(n, axis) < 0.99f) continue;
    float side[3];
    for (int i = 0; i < 3; ++i) {
      const Vector3 a = p[i], b = p[(i + 1) % 3];
      side[i] = (b[u] - a[u]) * (point[v] - a[v]) - (b[v] - a[v]) * (point[u] - a[u]);
    }
    const bool inside = (side[0] >= 0 && side[1] >= 0 && side[2] >= 0) || (side[0] <= 0 && side[1] <= 0 && side[2] <= 0);
    count += inside ? 1 : 0;
  }
  return count;
}

TEST_F(SegmentLookInPlay, RoadAndGrassCoverTheGroundOnceAndTheGrassEndsSpanItsWidth) {
  Cube* segment = nullptr;
  for (Cube* c : CreateaMaps::ins->listCube)
    if (c && c->gameObject->activeInHierarchy()) segment = c;
  ASSERT_NE(segment, nullptr);
  const MeshRenderer* grass = nullptr;
  for (Transform* child : segment->transform->children())
    if (child->gameObject->name == "ground") grass = child->gameObject->GetComponent<MeshRenderer>();
  ASSERT_NE(grass, nullptr);
  const Vector3 centre = segment->transform->position();
  struct Case {
    const char* name;
    float x;
    bool road;  // the road's top covers it, else the grass's
  };
  const Case cases[] = {
      {"the road's middle", 0, true},
      {"a side lane", 4.5f, true},
      {"just inside the left kerb", -roadWidth / 2 + 0.05f, true},
      {"just outside the right kerb", roadWidth / 2 + 0.05f, false},
      {"the left roadside", -10, false},
      {"near the grass's right edge", groundWidth / 2 - 0.05f, false},
  };
  for (const Case& c : cases) {
    for (float z : {-pathLength / 2 + 1, 0.0f, pathLength / 2 - 1}) {
      const Vector3 at = centre + Vector3(c.x, 0, z);
      int roads = 0;
      for (const MeshRenderer* r : segment->mesrenderer) roads += FacesOver(*r, at, {0, 1, 0}) > 0 ? 1 : 0;
      EXPECT_EQ(roads, c.road ? 1 : 0) << c.name << " z " << z;
      EXPECT_EQ(FacesOver(*grass, at, {0, 1, 0}), c.road ? 0 : 1) << c.name << " z " << z;
      // Below the road's end the grass's end face shows: it spans the whole width.
      const Vector3 end = centre + Vector3(c.x, -roadThickness - 0.01f, -pathLength / 2);
      EXPECT_EQ(FacesOver(*grass, end, {0, 0, -1}), 1) << c.name;
    }
  }
}

}  // namespace
}  // namespace fl
