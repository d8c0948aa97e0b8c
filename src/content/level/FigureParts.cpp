// The shared figure (see FigureParts.h).
#include "content/level/FigureParts.h"

namespace fl {

Figure BuildFigure(GameObject& root, float modelScale, const FigureColors& c) {
  using P = PrimitiveType;
  Figure f;
  f.body = AddMarker(root, "body", {0, 0, 0});
  f.body->transform->localScale = Vector3(modelScale);
  GameObject& body = *f.body;
  f.hips = AddMarker(body, "hips", {0, 0.32f, 0});
  // Short legs: the head alone is as tall as the legs and the torso is wider than tall.
  for (float x : {-0.13f, 0.13f}) AddPart(*f.hips, "leg", P::Cube, {x, -0.16f, 0}, {0.18f, 0.32f, 0.2f}, c.pants);
  AddPart(*f.hips, "torso", P::Cube, {0, 0.2f, 0}, {0.55f, 0.42f, 0.36f}, c.shirt);
  f.handRight = AddMarker(*f.hips, "handR", {0.36f, 0.1f, 0.12f});
  f.handLeft = AddMarker(*f.hips, "handL", {-0.36f, 0.1f, 0.12f});
  AddPart(*f.hips, "armR", P::Cube, {0.36f, 0.22f, 0}, {0.15f, 0.36f, 0.15f}, c.shirt);
  AddPart(*f.hips, "armL", P::Cube, {-0.36f, 0.22f, 0}, {0.15f, 0.36f, 0.15f}, c.shirt);
  f.head = AddMarker(*f.hips, "head", {0, 0.72f, 0});
  AddPart(*f.head, "skull", P::Cube, {0, 0, 0}, {0.6f, 0.56f, 0.52f}, c.skin);
  // Simple eyes on the face (+z is the figure's front).
  for (float x : {-0.13f, 0.13f}) {
    AddPart(*f.head, "eyeWhite", P::Sphere, {x, 0.05f, 0.26f}, {0.15f, 0.15f, 0.05f}, Palette::white);
    AddPart(*f.head, "eye", P::Sphere, {x, 0.05f, 0.285f}, {0.08f, 0.08f, 0.03f}, c.eyes);
  }
  return f;
}

}  // namespace fl
