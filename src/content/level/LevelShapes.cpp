// Part helpers of the level's scene data (see LevelShapes.h).
#include "content/level/LevelShapes.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {
// Unit primitives are 1 wide; cylinders and capsules 2 tall: scale to the wanted extent.
Vector3 ScaleFor(PrimitiveType shape, Vector3 size) {
  // A cylinder asked to be 8 tall gets a y scale of 4, because its mesh is already 2 tall; cones
  // take their size unchanged.
  if (shape == PrimitiveType::Cylinder || shape == PrimitiveType::Capsule) return {size.x, size.y * 0.5f, size.z};
  return size;
}
}  // namespace

GameObject* AddPart(GameObject& parent, const std::string& name, PrimitiveType shape, Vector3 position, Vector3 size,
                    Color color, Vector3 euler) {
  GameObject* o = parent.scene().CreateGameObject(name, parent.transform);
  o->transform->localPosition = position;
  o->transform->localRotation = Quat::Euler(euler);
  // The size runs along the part's own axes, before its rotation. Children inherit this scale, so
  // a 0.35 chip under a rock of size 3 comes out 1.05 wide.
  o->transform->localScale = ScaleFor(shape, size);
  o->AddComponent<MeshRenderer>(MeshBuilder::Primitive(shape), Material::Shared(color));
  return o;
}

GameObject* AddGlowPart(GameObject& parent, const std::string& name, PrimitiveType shape, Vector3 position,
                        Vector3 size, Color color, Color glow) {
  GameObject* o = AddPart(parent, name, shape, position, size, color);
  // Replaces the material rather than editing it, since the one from AddPart is shared and may be
  // on other parts.
  o->GetComponent<MeshRenderer>()->material = Material::Shared(color, true, glow);
  return o;
}

// No scale is set here, so children keep the parent's units.
GameObject* AddMarker(GameObject& parent, const std::string& name, Vector3 position) {
  GameObject* o = parent.scene().CreateGameObject(name, parent.transform);
  o->transform->localPosition = position;
  return o;
}

}  // namespace fl
