// Mesh fracture (see MeshFracture.h): triangles are grouped around a few seed
// triangles, each group becomes a fragment mesh baked in world units about its own
// centre, so scaled and rotated parts break up as they looked.
#include "platform/fracture/MeshFracture.h"

#include <algorithm>
#include <limits>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {

// A group of coplanar triangles can have bounds with no thickness, which would leave its box flat.
constexpr float thinnest = 0.05f;  // units: a fragment's collider is never flatter than this

// Hand-over from Cut to Shatter: the mesh's vertices are relative to center, and center is in
// world space.
struct Piece {
  std::shared_ptr<Mesh> mesh;
  Vector3 center{0, 0, 0};
  std::shared_ptr<Material> material;
};

// Cuts one renderer's mesh into at most `count` pieces, in world units.
void Cut(const MeshRenderer& r, int count, XorShift128& rng, std::vector<Piece>& out,
         std::shared_ptr<Material> material) {
  const Mesh& mesh = *r.mesh;
  const int triangles = mesh.triangleCount();
  if (triangles == 0) return;
  const Matrix4 m = r.transform->localToWorldMatrix();
  const Quaternion rot = r.transform->rotation();
  auto world = [&](uint32_t i) {
    const Vector3 p = mesh.positions[i];
    const glm::vec4 w = m * glm::vec4(p.x, p.y, p.z, 1);
    return Vector3(w.x, w.y, w.z);
  };
  // Centroids are taken in world space, so a stretched part is grouped by its shape as placed, not
  // by its local one.
  std::vector<Vector3> centroid(triangles);
  for (int t = 0; t < triangles; ++t)
    centroid[t] = (world(mesh.indices[3 * t]) + world(mesh.indices[3 * t + 1]) + world(mesh.indices[3 * t + 2])) / 3.0f;

  // Seeds: distinct triangles picked at random; each triangle joins the nearest seed.
  const int k = std::clamp(count, 1, triangles);
  std::vector<int> order(triangles);
  for (int t = 0; t < triangles; ++t) order[t] = t;
  // A partial shuffle: after step i the first i + 1 entries are distinct random triangles. Only
  // the first k are used, as seeds.
  for (int i = 0; i < k; ++i) std::swap(order[i], order[rng.Range(i, triangles)]);
  std::vector<std::vector<int>> groups(k);
  for (int t = 0; t < triangles; ++t) {
    int best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (int s = 0; s < k; ++s) {
      const Vector3 d = centroid[t] - centroid[order[s]];
      const float dd = Vec3::Dot(d, d);
      // The strict comparison gives ties to the earlier seed. Two seeds with the same centroid
      // therefore leave the later group empty, which the loop below skips.
      if (dd < bestD) bestD = dd, best = s;
    }
    groups[best].push_back(t);
  }

  // Colours and normals are used only when there is one per vertex. Otherwise the fragments get no
  // colours, and normals that point up.
  const bool colored = mesh.colors.size() == mesh.positions.size();
  const bool normals = mesh.normals.size() == mesh.positions.size();
  for (const std::vector<int>& g : groups) {
    if (g.empty()) continue;
    Aabb box;
    // Starting from a real corner keeps the box to points of this group.
    box.min = box.max = world(mesh.indices[3 * g[0]]);
    for (int t : g)
      for (int c = 0; c < 3; ++c) box.Encapsulate(world(mesh.indices[3 * t + c]));
    Piece piece;
    piece.center = box.center();
    piece.material = material;
    auto fragment = std::make_shared<Mesh>();
    for (int t : g)
      for (int c = 0; c < 3; ++c) {
        const uint32_t i = mesh.indices[3 * t + c];
        // World scale and rotation are baked in here, so the fragment object needs nothing but a
        // position.
        fragment->positions.push_back(world(i) - piece.center);
        fragment->normals.push_back(normals ? Vec3::Normalize(rot * mesh.normals[i]) : Vec3::up);
        if (colored) fragment->colors.push_back(mesh.colors[i]);
        // Corners are not shared between triangles: indices simply run 0, 1, 2 and so on, and 12
        // triangles make 36 vertices.
        fragment->indices.push_back(static_cast<uint32_t>(fragment->indices.size()));
      }
    fragment->RecalculateBounds();
    piece.mesh = std::move(fragment);
    out.push_back(std::move(piece));
  }
}

}  // namespace

void FractureFade::Update() {
  age += Time::deltaTime;
  // With the defaults, age 1.0 gives (1.0 - 0.6) / 0.8 = 0.5, half faded. A fade of zero or less
  // becomes a step at delay and avoids the division.
  const float t = fade > 0 ? std::clamp((age - delay) / fade, 0.0f, 1.0f) : (age >= delay ? 1.0f : 0.0f);
  // Scaling the stored starting alpha, not the current one, keeps the fade linear. alphas and
  // materials must stay parallel.
  for (size_t i = 0; i < materials.size(); ++i) materials[i]->color.a = alphas[i] * (1 - t);
  if (age >= delay + fade) Destroy(gameObject);
}

GameObject* MeshFracture::Shatter(GameObject& object, const FractureSettings& settings) {
  // One generator serves the cuts first and then the throws, so adding a draw anywhere changes the
  // results after it for a given seed.
  XorShift128 rng(settings.seed);
  std::vector<Piece> pieces;
  std::vector<std::shared_ptr<Material>> materials;
  for (MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->isVisible()) continue;
    // Each renderer's fragments share one copy of its material, faded on their own.
    auto material = std::make_shared<Material>(r->material ? *r->material : Material{});
    materials.push_back(material);
    Cut(*r, settings.piecesPerMesh, rng, pieces, material);
  }
  // Leaves before anything is created, so the source object stays active in this case.
  if (pieces.empty()) return nullptr;

  Vector3 middle{0, 0, 0};
  // The throw's centre is the plain mean of the piece centres: neither the object's pivot nor the
  // piece sizes count.
  for (const Piece& p : pieces) middle += p.center;
  middle /= static_cast<float>(pieces.size());

  Scene& scene = object.scene();
  GameObject* root = scene.CreateGameObject(object.name + " fragments");
  auto* fader = root->AddComponent<FractureFade>();
  fader->delay = settings.fadeDelay;
  fader->fade = settings.fadeTime;
  // The pointers are shared with the fragments' renderers, so changing alpha here fades all pieces
  // cut from one renderer at once.
  fader->materials = materials;
  for (const auto& m : materials) fader->alphas.push_back(m->color.a);

  for (const Piece& p : pieces) {
    GameObject* f = scene.CreateGameObject("fragment", root->transform);
    f->layer = settings.layer;
    f->transform->SetPosition(p.center);
    f->AddComponent<MeshRenderer>(p.mesh, p.material);
    auto* box = f->AddComponent<BoxCollider>();
    const Vector3 size = p.mesh->bounds().max - p.mesh->bounds().min;
    // A flat piece of 1 x 0 x 2 gets a box of 1 x 0.05 x 2.
    box->size = Vector3(std::max(size.x, thinnest), std::max(size.y, thinnest), std::max(size.z, thinnest));
    box->center = p.mesh->bounds().center();
    auto* body = f->AddComponent<Rigidbody>();
    body->useGravity = settings.useGravity;
    Vector3 out = Vec3::Normalize(p.center - middle);
    // A piece right at the middle, such as a lone one, has no outward direction. It gets a random
    // one biased upward.
    if (Vec3::Magnitude(out) == 0) out = Vec3::Normalize(rng.InsideUnitSphere() + Vec3::up);
    body->velocity = out * settings.burstSpeed + Vec3::up * settings.upSpeed;
    body->angularVelocity = Vector3(rng.Range(-settings.spin, settings.spin), rng.Range(-settings.spin, settings.spin),
                                    rng.Range(-settings.spin, settings.spin));
  }
  // Done last, after the source's meshes and transforms have been read.
  if (settings.deactivateSource) object.SetActive(false);
  return root;
}

}  // namespace fl
