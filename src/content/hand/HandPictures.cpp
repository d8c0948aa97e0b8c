// Hand pictures as signed-distance shapes composited back to front: an outline,
// sleeve, cuff, glove with knuckles and thumb, then the trim.
#include "content/hand/HandPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/UiSprites.h"

namespace fl {

namespace {

using V = Vector2;

// Paints a hand's icon pixel by pixel from distance functions that are negative inside a shape and
// positive outside. HandPicture looks the sprite up by name and, if it is new, gives UiSprites a
// callback that runs PictureAt for a point. PictureAt measures the shapes, turns distances into
// edge coverage and layers the colours with Over, so the order of its calls decides what covers
// what. Shapes combine by arithmetic: the smaller distance joins two, the larger keeps their
// overlap.
float Len(V p) { return std::sqrt(p.x * p.x + p.y * p.y); }
float Circle(V p, V c, float r) { return Len({p.x - c.x, p.y - c.y}) - r; }
float Ellipse(V p, V c, V r) { return (Len({(p.x - c.x) / r.x, (p.y - c.y) / r.y}) - 1) * std::min(r.x, r.y); }
// A box with rounded corners: centre, half size, radius.
float Box(V p, V c, V half, float radius) {
  // The half size already includes the rounding: the core shrinks by `radius`, and the final
  // subtraction grows it back with round corners. The min term supplies the negative distance
  // inside the core.
  const float qx = std::fabs(p.x - c.x) - half.x + radius, qy = std::fabs(p.y - c.y) - half.y + radius;
  return Len({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Segment(V p, V a, V b, float r) {
  const V pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  // The nearest point on the line, as a fraction from a to b; the clamp gives the bar round ends.
  // The two ends must differ, or this divides zero by zero.
  const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// A triangle a, b, c (counter-clockwise) as the largest of its edges' distances.
float Triangle(V p, V a, V b, V c) {
  float d = -1e9f;
  for (auto [u, w] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
    V e{w.x - u.x, w.y - u.y};
    const float l = Len(e);
    // The cross product is positive to the right of the edge, which is outside for
    // counter-clockwise corners. Clockwise corners would leave no point inside.
    d = std::max(d, ((p.x - u.x) * e.y - (p.y - u.y) * e.x) / l);
  }
  return d;
}
// Folds the plane by mirror symmetry until one half of one upward point stands for the whole
// five-pointed star, then measures to that single edge.
float Star(V p, V c, float r) {
  const V k1{0.809017f, -0.587785f}, k2{-k1.x, k1.y};
  p = {std::fabs(p.x - c.x), p.y - c.y};
  float d1 = std::max(k1.x * p.x + k1.y * p.y, 0.0f);
  p = {p.x - 2 * d1 * k1.x, p.y - 2 * d1 * k1.y};
  float d2 = std::max(k2.x * p.x + k2.y * p.y, 0.0f);
  p = {p.x - 2 * d2 * k2.x, p.y - 2 * d2 * k2.y};
  p.x = std::fabs(p.x);
  // Moves the tip to the origin, so the edge runs from there along `ba` to the notch, whose radius
  // is 0.45 of the tip's. `ba` is for a star of radius 1, hence the clamp of `h` to r.
  p.y -= r;
  const float rf = 0.45f;
  const V ba{-k1.y * rf, k1.x * rf - 1};
  const float h = std::clamp((p.x * ba.x + p.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, r);
  const float s = p.y * ba.x - p.x * ba.y;
  return Len({p.x - ba.x * h, p.y - ba.y * h}) * (s < 0 ? -1.0f : 1.0f);
}

// Colours are stored unmultiplied by alpha, so the weighted sum is divided by the resulting alpha;
// the early return keeps a fully clear result from dividing by zero.
Color Over(Color under, Color top, float a) {
  a *= top.a;
  const float outA = a + under.a * (1 - a);
  if (outA <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / outA; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}
// The cap matters for factors above 1, which the glove's lighting reaches.
Color Shade(Color c, float f) { return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a}; }

constexpr float knuckleX[4] = {-0.39f, -0.13f, 0.13f, 0.39f};

float Glove(V p) {
  float d = Box(p, {0, 0.1f}, {0.54f, 0.42f}, 0.3f);
  for (float x : knuckleX) d = std::min(d, Circle(p, {x, 0.46f}, 0.16f));
  return d;
}
float Thumb(V p) { return Ellipse(p, {-0.56f, -0.02f}, {0.19f, 0.3f}); }
float Cuff(V p) { return Box(p, {0, -0.5f}, {0.44f, 0.14f}, 0.07f); }
float Sleeve(V p) { return Box(p, {0, -0.82f}, {0.38f, 0.22f}, 0.04f); }

// The trim's shape above the glove (sticks out: part of the outline) and on it.
float TrimAbove(V p, HandTrim t) {
  // A huge distance means no shape here, so a trim without a raised part neither widens the
  // outline nor gets painted.
  float d = 1e9f;
  switch (t) {
    case HandTrim::Spikes:
      for (float x : knuckleX) d = std::min(d, Triangle(p, {x - 0.1f, 0.5f}, {x + 0.1f, 0.5f}, {x, 0.86f}));
      break;
    case HandTrim::Flames:
      for (float x : {-0.3f, 0.0f, 0.3f}) {
        const float top = x == 0 ? 0.98f : 0.82f;
        d = std::min(d, std::min(Circle(p, {x, 0.5f}, 0.15f), Triangle(p, {x - 0.14f, 0.52f}, {x + 0.14f, 0.52f}, {x + 0.04f, top})));
      }
      break;
    case HandTrim::Crystals:
      d = Triangle(p, {-0.12f, 0.5f}, {0.12f, 0.5f}, {0, 0.97f});
      d = std::min(d, Triangle(p, {-0.42f, 0.45f}, {-0.22f, 0.5f}, {-0.4f, 0.8f}));
      d = std::min(d, Triangle(p, {0.22f, 0.5f}, {0.42f, 0.45f}, {0.4f, 0.8f}));
      break;
    case HandTrim::Claws:
      for (float x : {-0.3f, 0.0f, 0.3f}) d = std::min(d, Triangle(p, {x - 0.08f, 0.52f}, {x + 0.08f, 0.52f}, {x + 0.1f, 0.92f}));
      break;
    default: break;
  }
  return d;
}

float TrimOn(V p, HandTrim t) {
  float d = 1e9f;
  switch (t) {
    case HandTrim::Studs:
      for (float x : knuckleX) d = std::min(d, Circle(p, {x, 0.42f}, 0.07f));
      for (float x : {-0.26f, 0.0f, 0.26f}) d = std::min(d, Circle(p, {x, 0.12f}, 0.07f));
      break;
    case HandTrim::Wraps:
      // The larger of the two distances cuts each band, 0.12 high, to the glove's own contour.
      for (float y : {-0.18f, 0.08f, 0.34f}) d = std::min(d, std::max(Glove(p), std::fabs(p.y - y) - 0.06f));
      break;
    case HandTrim::Bolts:
      d = Segment(p, {-0.3f, 0.35f}, {0.05f, 0.15f}, 0.05f);
      d = std::min(d, Segment(p, {0.05f, 0.15f}, {-0.1f, 0.0f}, 0.05f));
      d = std::min(d, Segment(p, {-0.1f, 0.0f}, {0.3f, -0.2f}, 0.05f));
      break;
    case HandTrim::Dots:
      for (V c : {V{-0.3f, 0.3f}, V{0.22f, 0.36f}, V{0.0f, 0.05f}, V{-0.32f, -0.15f}, V{0.34f, -0.1f}})
        d = std::min(d, Circle(p, c, 0.09f));
      break;
    case HandTrim::Rivets:
      d = Box(p, {0, 0.1f}, {0.3f, 0.2f}, 0.05f);
      break;
    case HandTrim::Cracks:
      d = Segment(p, {-0.35f, 0.3f}, {-0.05f, 0.12f}, 0.025f);
      d = std::min(d, Segment(p, {-0.05f, 0.12f}, {0.1f, 0.3f}, 0.025f));
      d = std::min(d, Segment(p, {-0.05f, 0.12f}, {0.05f, -0.2f}, 0.025f));
      d = std::min(d, Segment(p, {0.05f, -0.2f}, {0.35f, -0.1f}, 0.025f));
      break;
    case HandTrim::Stars:
      d = Star(p, {-0.22f, 0.22f}, 0.13f);
      d = std::min(d, Star(p, {0.2f, 0.02f}, 0.1f));
      d = std::min(d, Star(p, {-0.05f, -0.2f}, 0.07f));
      break;
    case HandTrim::Brass:
      d = Box(p, {0, 0.42f}, {0.56f, 0.08f}, 0.06f);
      for (float x : knuckleX) d = std::min(d, Circle(p, {x, 0.42f}, 0.12f));
      break;
    default: break;
  }
  return d;
}

// `px` is one pixel's width in picture units, the softness of the edges.
Color PictureAt(V p, const HandLook& look, float px) {
  // Each shape's distance once; a pixel clear of every shape is clear.
  const float fist = Glove(p), thumb = Thumb(p), cuff = Cuff(p), sleeve = Sleeve(p);
  const float glove = std::min(fist, thumb);
  const float above = TrimAbove(p, look.trim);
  const float silhouette = std::min({glove, cuff, sleeve, above});
  // The outline reaches 0.045 beyond the joined shapes, so a point more than a pixel past that can
  // skip all the layering.
  if (silhouette - 0.045f > px) return {0, 0, 0, 0};
  auto cover = [px](float d) { return UiSprites::Coverage(d, px); };
  auto over = [](Color& c, Color top, float a) {
    if (a > 0) c = Over(c, top, a);
  };
  const Color outline{0.08f, 0.06f, 0.12f, 1};
  Color c{0, 0, 0, 0};
  over(c, outline, cover(silhouette - 0.045f));
  over(c, look.sleeve, cover(sleeve));
  over(c, look.cuff, cover(cuff));
  // A seam across the cuff's middle; multiplying by the cuff's coverage stops it at the sides.
  over(c, Shade(look.cuff, 0.7f), cover(std::fabs(p.y + 0.5f) - 0.015f) * cover(cuff));
  if (glove < px) {
    // The glove lit from the top left: lighter there, darker toward the bottom right.
    const float light = 0.82f + 0.3f * std::clamp(0.6f - Len({p.x + 0.25f, p.y - 0.35f}), 0.0f, 0.6f) / 0.6f;
    // `light` runs from 1.12 at (-0.25, 0.35) down to 0.82 at 0.6 or more away.
    over(c, Shade(look.glove, light), cover(fist));
    over(c, look.dark, cover(thumb));
    // Creases between the knuckles.
    for (float x : {-0.26f, 0.0f, 0.26f})
      over(c, Shade(look.glove, 0.7f), cover(std::max(Segment(p, {x, 0.48f}, {x, 0.3f}, 0.012f), fist)));
    // A soft shine.
    over(c, Color{1, 1, 1, 0.45f}, cover(Ellipse(p, {-0.28f, 0.32f}, {0.12f, 0.07f})));
    const float on = TrimOn(p, look.trim);
    // Clips the trim to the glove, pulled out by 0.01, so knuckle rings and bars do not spill past
    // it.
    over(c, look.trimColor, cover(std::max(on, glove - 0.01f)));
    if (look.trim == HandTrim::Rivets) {
      for (float x : {-0.22f, 0.22f})
        for (float y : {-0.02f, 0.22f}) over(c, look.dark, cover(Circle(p, {x, y}, 0.035f)));
      over(c, Color{1, 0.23f, 0.23f, 1}, cover(Circle(p, {0, 0.1f}, 0.07f)));
    }
    // Draws a darker ring within each stud: radius 0.07 puts it between 0.038 and 0.062 from the
    // centre.
    if (look.trim == HandTrim::Studs) over(c, Shade(look.trimColor, 0.6f), cover(std::fabs(on + 0.02f) - 0.012f));
  }
  // Raised trims come after the glove, so their bases cover the knuckles. A flame is painted
  // twice, the second time only where it is at least 0.06 deep, which leaves an orange rim.
  if (look.trim == HandTrim::Flames) {
    over(c, Color{1, 0.45f, 0.07f, 1}, cover(above));
    over(c, look.trimColor, cover(above + 0.06f));
  } else {
    over(c, look.trimColor, cover(above));
  }
  return c;
}

}  // namespace

int HandPicture(int id, const HandLook& look) {
  const std::string name = "hand_" + std::to_string(id);
  // The name holds only the id, so a different look under a known id still gets the earlier
  // picture.
  if (UiSprites::Known(name)) return UiSprites::Get(name);
  // The picture is two units wide; 200 pixels, say, would make each 0.01.
  const float px = 2.0f / handPictureSize;
  // `look` is captured by value, so the callback does not depend on the caller's reference.
  return UiSprites::Draw(name, handPictureSize, [look, px](Vector2 p) { return PictureAt(p, look, px); });
}

}  // namespace fl
