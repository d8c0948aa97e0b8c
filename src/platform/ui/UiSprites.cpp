// UiSprites: icons drawn from signed distances into UiTextures, on first use.
#include "platform/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace fl {

namespace {

using V = Vector2;

// The shape functions below return a signed distance in sprite space, where the image spans -1 to
// 1 on both axes: negative inside, zero on the edge. Shapes combine by arithmetic: min joins two,
// max keeps their overlap, and max with a negated distance cuts a hole.
float Length(V p) { return std::sqrt(p.x * p.x + p.y * p.y); }
float Circle(V p, V c, float r) { return Length(p - c) - r; }
// The corner radius is taken off the half size first and added back at the end, so rounding never
// enlarges the box: at p = c + (half.x, 0), q.x equals round and the result is 0. The min term
// supplies the negative depth inside.
float Box(V p, V c, V half, float round = 0) {
  V q = glm::abs(p - c) - half + V{round, round};
  return Length(glm::max(q, V{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
// A thick line with round ends: distance to the nearest point on a-b, less the radius. The ends
// must differ, since the projection divides by the squared length.
float Segment(V p, V a, V b, float r) {
  V pa = p - a, ba = b - a;
  float h = Mathf::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
  return Length(pa - ba * h) - r;
}
// A convex polygon, corners counter-clockwise: the largest distance to its edge lines.
float Convex(V p, std::initializer_list<V> pts) {
  std::vector<V> v(pts);
  // Starts far below any real distance so the first edge replaces it. Beyond a corner the result
  // is smaller than the true distance: for a square with a corner at (1, 1), the point (2, 2)
  // gives 1, not 1.41. The sign is still right.
  float d = -1e9f;
  for (size_t i = 0; i < v.size(); ++i) {
    V a = v[i], b = v[(i + 1) % v.size()], e = glm::normalize(b - a);
    V n{e.y, -e.x};  // outward for counter-clockwise corners
    d = std::max(d, glm::dot(p - a, n));
  }
  return d;
}
// Five-pointed star around the origin; `inner` is a fraction of `r`, not a radius of its own.
float Star(V p, float r, float inner) {
  float d = 1e9f;
  std::vector<V> corners;
  for (int i = 0; i < 10; ++i) {
    // Corners alternate tip and notch every 36 degrees from straight up, so even indices are tips.
    float a = (90 + i * 36) * Mathf::Deg2Rad, rr = (i % 2 == 0) ? r : r * inner;
    corners.push_back({std::cos(a) * rr, std::sin(a) * rr});
  }
  // The star is the union of five triangles from the centre through each point.
  for (int i = 0; i < 10; i += 2) {
    // Adding 9 modulo 10 steps back one corner without going negative: tip 0 lies between corners
    // 9 and 1. The order centre, a, tip, b is counter-clockwise, as Convex needs.
    V a = corners[(i + 9) % 10], tip = corners[i], b = corners[(i + 1) % 10];
    d = std::min(d, Convex(p, {V{0, 0}, a, tip, b}));
  }
  return d;
}

// Grey levels inside a shape: 1 is the face, lower is shading the tint darkens.
Color Grey(float g, float coverage) { return {g, g, g, Mathf::Clamp01(coverage)}; }

using Shader = std::function<Color(V, float)>;  // point, pixel size

// Each entry maps a point and the pixel size to a colour. Grey goes into RGB and the shape's
// coverage into alpha, so inner details can change the shade without altering the outline.
const std::map<std::string, Shader>& Builtins() {
  static const std::map<std::string, Shader> shapes = {
      {"circle", [](V p, float px) { return Grey(1, UiSprites::Coverage(Circle(p, {0, 0}, 1 - px), px)); }},
      {"rounded", [](V p, float px) { return Grey(1, UiSprites::Coverage(Circle(p, {0, 0}, 1 - px), px)); }},
      {"ring", [](V p, float px) { return Grey(1, UiSprites::Coverage(std::fabs(Length(p) - 0.8f) - 0.16f, px)); }},
      {"star", [](V p, float px) {
         // Sampling 0.06 higher draws the star 0.06 lower, putting its top tip at 0.92.
         float d = Star(p + V{0, 0.06f}, 0.98f, 0.48f);
         return Grey(1, UiSprites::Coverage(d, px));
       }},
      {"heart", [](V p, float px) {
         // Folding x mirrors one half of the outline. The shaded spot below tests the unfolded
         // point, so it appears on the left lobe only.
         V q{std::fabs(p.x), p.y};
         float lobes = Circle(q, {0.42f, 0.38f}, 0.48f);
         float point = Convex(q, {V{0, -0.92f}, V{0.8f, 0.08f}, V{0.06f, 0.6f}, V{0, 0.6f}});
         float d = std::min(lobes, point);
         return Grey(Circle(p, {-0.4f, 0.45f}, 0.16f) < 0 ? 0.75f : 1.0f, UiSprites::Coverage(d, px));
       }},
      {"coin", [](V p, float px) {
         float d = Circle(p, {0, 0}, 0.96f);
         float r = Length(p);
         float g = r > 0.74f ? 0.8f : 1.0f;                               // rim
         // Comes after the rim test so that the bar's grey replaces the face's.
         if (Box(p, {0, 0}, {0.12f, 0.42f}, 0.08f) < 0) g = 0.78f;      // stamped bar
         return Grey(g, UiSprites::Coverage(d, px));
       }},
      {"key", [](V p, float px) {
         float head = std::max(Circle(p, {-0.5f, 0.25f}, 0.42f), -Circle(p, {-0.5f, 0.25f}, 0.16f));
         float shaft = Segment(p, {-0.2f, 0.0f}, {0.85f, -0.55f}, 0.11f);
         float tooth1 = Segment(p, {0.55f, -0.39f}, {0.4f, -0.66f}, 0.09f);
         float tooth2 = Segment(p, {0.78f, -0.51f}, {0.63f, -0.78f}, 0.09f);
         float d = std::min({head, shaft, tooth1, tooth2});
         return Grey(1, UiSprites::Coverage(d, px));
       }},
      {"lock", [](V p, float px) {
         float body = Box(p, {0, -0.35f}, {0.72f, 0.55f}, 0.14f);
         // A ring of radius 0.45 and thickness 0.24, cut off below y = 0.15 to leave an arch that
         // runs down into the body.
         float shackle = std::max(std::fabs(Length(p - V{0, 0.2f}) - 0.45f) - 0.12f, -p.y + 0.15f);
         float d = std::min(body, shackle);
         float hole = std::min(Circle(p, {0, -0.25f}, 0.13f), Box(p, {0, -0.5f}, {0.05f, 0.18f}));
         return Grey(hole < 0 && body < 0 ? 0.55f : 1.0f, UiSprites::Coverage(d, px));
       }},
      {"play", [](V p, float px) {
         return Grey(1, UiSprites::Coverage(Convex(p, {V{-0.6f, -0.8f}, V{0.8f, 0}, V{-0.6f, 0.8f}}), px));
       }},
      {"pause", [](V p, float px) {
         float d = std::min(Box(p, {-0.4f, 0}, {0.2f, 0.75f}, 0.08f), Box(p, {0.4f, 0}, {0.2f, 0.75f}, 0.08f));
         return Grey(1, UiSprites::Coverage(d, px));
       }},
      {"check", [](V p, float px) {
         float d = std::min(Segment(p, {-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.17f), Segment(p, {-0.2f, -0.5f}, {0.75f, 0.55f}, 0.17f));
         return Grey(1, UiSprites::Coverage(d, px));
       }},
      {"cross", [](V p, float px) {
         float d = std::min(Segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.17f), Segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.17f));
         return Grey(1, UiSprites::Coverage(d, px));
       }},
      {"arrow", [](V p, float px) {
         float shaft = Box(p, {-0.25f, 0}, {0.55f, 0.18f});
         float head = Convex(p, {V{0.2f, -0.65f}, V{0.9f, 0}, V{0.2f, 0.65f}});
         return Grey(1, UiSprites::Coverage(std::min(shaft, head), px));
       }},
      {"gear", [](V p, float px) {
         float a = std::atan2(p.y, p.x);
         // cos(a * 8) peaks eight times a turn, giving eight teeth. Scaling by 3 and clamping
         // flattens tops and gaps, so the outer radius swings between 0.62 and 0.94.
         float teeth = 0.78f + 0.16f * Mathf::Clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
         float d = std::max(Length(p) - teeth, -Circle(p, {0, 0}, 0.3f));
         return Grey(Length(p) < 0.52f ? 0.85f : 1.0f, UiSprites::Coverage(d, px));
       }},
      {"video", [](V p, float px) {
         float body = Box(p, {-0.18f, 0}, {0.58f, 0.42f}, 0.12f);
         float lens = Convex(p, {V{0.35f, 0}, V{0.95f, -0.4f}, V{0.95f, 0.4f}});
         return Grey(1, UiSprites::Coverage(std::min(body, lens), px));
       }},
      {"hand", [](V p, float px) {
         float palm = Box(p, {0.05f, -0.3f}, {0.55f, 0.5f}, 0.25f);
         float fingers = 1e9f;
         for (int i = 0; i < 4; ++i) fingers = std::min(fingers, Box(p, {-0.38f + i * 0.3f, 0.32f}, {0.14f, 0.3f}, 0.14f));
         float thumb = Segment(p, {-0.45f, -0.35f}, {-0.85f, 0.05f}, 0.15f);
         float d = std::min({palm, fingers, thumb});
         bool crease = fingers < 0 && palm > -0.05f && p.y > 0.05f && p.y < 0.2f;
         return Grey(crease ? 0.8f : 1.0f, UiSprites::Coverage(d, px));
       }},
      {"skull", [](V p, float px) {
         float head = std::min(Circle(p, {0, 0.15f}, 0.72f), Box(p, {0, -0.55f}, {0.42f, 0.3f}, 0.12f));
         // Folding x gives both eyes from one circle. They are subtracted along with the nose, so
         // they are transparent rather than shaded.
         float eyes = std::min(Circle(V{std::fabs(p.x), p.y}, {0.3f, 0.1f}, 0.19f), Convex(p, {V{-0.08f, -0.3f}, V{0.08f, -0.3f}, V{0, -0.12f}}));
         float d = std::max(head, -eyes);
         return Grey(1, UiSprites::Coverage(d, px));
       }},
      {"gem", [](V p, float px) {
         float d = Convex(p, {V{0, -0.9f}, V{0.9f, 0.25f}, V{0.55f, 0.7f}, V{-0.55f, 0.7f}, V{-0.9f, 0.25f}});
         // Facets are split at the gem's widest height, y = 0.25: one grey above, and a lighter
         // left and darker right half below.
         float g = p.y > 0.25f ? 0.9f : (p.x < 0 ? 1.0f : 0.8f);
         return Grey(g, UiSprites::Coverage(d, px));
       }},
      {"chest", [](V p, float px) {
         float box = Box(p, {0, -0.15f}, {0.88f, 0.65f}, 0.12f);
         float g = std::fabs(p.y - 0.1f) < 0.06f ? 0.6f : (p.y > 0.1f ? 0.9f : 1.0f);
         if (Box(p, {0, 0.05f}, {0.13f, 0.17f}, 0.04f) < 0) g = 0.7f;
         return Grey(g, UiSprites::Coverage(box, px));
       }},
      {"shield", [](V p, float px) {
         V q{std::fabs(p.x), p.y};
         float top = Box(p, {0, 0.35f}, {0.8f, 0.5f}, 0.1f);
         float tip = Convex(q, {V{0, -0.95f}, V{0.8f, -0.05f}, V{0.8f, 0.4f}, V{0, 0.4f}});
         float d = std::min(top, tip);
         return Grey(p.x > 0 ? 0.85f : 1.0f, UiSprites::Coverage(d, px));
       }},
  };
  return shapes;
}

// A texture id together with the UiTextures generation it was made in; the id counts only while
// that generation is current.
struct Cached {
  int id = 0;
  uint64_t generation = 0;
};
std::map<std::string, Cached>& Cache() {
  static std::map<std::string, Cached> cache;
  return cache;
}
// A sprite game code drew: its shape and the size it asked for, so a redraw after
// the textures are reset comes back the same.
struct CustomSprite {
  std::function<Color(Vector2)> shade;
  int size = 128;
};
std::map<std::string, CustomSprite>& Custom() {
  static std::map<std::string, CustomSprite> custom;
  return custom;
}

// Registers a deferred image and points the name's cache entry at it, replacing an earlier entry.
// The closure holds its own copies of size and shade because it runs after this returns, and again
// if the pixels are released and asked for once more.
int Bake(const std::string& name, int size, const std::function<Color(V, float)>& shade) {
  // Drawn when the texture is first needed (see UiTextures).
  auto draw = [size, shade](std::vector<uint8_t>& rgba) {
    float px = 2.0f / size;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Samples pixel centres: at size 128, px is 0.015625, so the top-left pixel is at (-0.992,
        // 0.992).
        V p{(x + 0.5f) * px - 1, 1 - (y + 0.5f) * px};  // rows top to bottom, y up
        Color c = shade(p, px);
        uint8_t* o = &rgba[(static_cast<size_t>(y) * size + x) * 4];
        // Clamping comes before scaling so that a colour outside 0 to 1 cannot wrap in a byte; 0.8
        // becomes 204.
        o[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
        o[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
        o[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
        o[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255));
      }
  };
  UiTextures& textures = UiTextures::Instance();
  int id = textures.AddDeferred(size, size, true, std::move(draw));
  Cache()[name] = {id, textures.generation()};
  return id;
}

}  // namespace

// Ramps over one pixel centred on the edge: half a pixel inside gives 1, on the edge 0.5, half a
// pixel outside 0. Both arguments must be in the same unit.
float UiSprites::Coverage(float d, float pixel) { return Mathf::Clamp01(0.5f - d / pixel); }

// Built-in names in the map's sorted order, collected once; sprites added through Draw are not
// listed.
const std::vector<std::string>& UiSprites::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, shader] : Builtins()) n.push_back(name);
    return n;
  }();
  return names;
}

bool UiSprites::Known(const std::string& name) { return Builtins().count(name) || Custom().count(name); }

int UiSprites::Get(const std::string& name) {
  UiTextures& textures = UiTextures::Instance();
  auto it = Cache().find(name);
  // An id from before a Reset may now belong to another image, so the generation must match as
  // well as the id exist. Peek checks this without drawing the pixels.
  if (it != Cache().end() && it->second.generation == textures.generation() && textures.Peek(it->second.id))
    return it->second.id;
  if (auto b = Builtins().find(name); b != Builtins().end()) return Bake(name, name == "rounded" ? 64 : 128, b->second);
  if (auto c = Custom().find(name); c != Custom().end()) {
    auto shade = c->second.shade;
    // Game shapes take no pixel size, so the wrapper drops it; softening their edges is up to the
    // shape itself.
    return Bake(name, c->second.size, [shade](V p, float) { return shade(p); });
  }
  Log::Write(LogLevel::Warning, "ui: no sprite named \"" + name + "\"; drawing it plain");
  return 0;
}

int UiSprites::Draw(const std::string& name, int size, const std::function<Color(Vector2)>& shade) {
  // At the upper limit of 2048 an image already takes 2048 x 2048 x 4 bytes, 16 MiB. A refused
  // sprite is not recorded and yields the white image's id.
  if (size <= 0 || size > 2048 || !shade) {
    Log::Write(LogLevel::Warning, "ui: sprite \"" + name + "\" has a bad size or no shape; drawing it plain");
    return 0;
  }
  // Recorded before baking so that Get can rebuild the sprite at the same size once a Reset has
  // made its cached id stale.
  Custom()[name] = CustomSprite{shade, size};
  return Bake(name, size, [shade](V p, float) { return shade(p); });
}

}  // namespace fl
