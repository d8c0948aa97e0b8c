// The GL renderer (OpenGL 3.3 core through libepoxy; shaders keep to what GLSL ES
// 3.0 has). Only the window back end makes one, with a current GL context. Each
// frame: the sky (above the horizon only, when below it the sky is the clear's
// horizon colour), the scene's opaque mesh renderers culled and drawn near to far
// in instanced batches over it (lit per face by the sun and the sky's hemisphere
// light, fogged towards the horizon colour) and handed to the driver in parts, the
// see-through meshes, blob shadows, particles, then the UI draw list on top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fl {

class Scene;
struct UiDrawList;

struct RenderStats {
  int batches = 0;       // instanced draws of meshes
  int instances = 0;     // mesh renderers drawn
  int culled = 0;        // mesh renderers outside the view (or lost in the fog, RenderWorld::CollectBatches)
  int triangles = 0;     // of the meshes drawn (before the GPU culls faces turned away)
  int particles = 0;
  int shadows = 0;
  int uiCommands = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and makes the buffers; false (with a log line) when GL is unusable.
  bool Init();
  // Draws the scene as Camera::main() sees it, then `ui` (may be null), into a
  // drawable of width x height pixels.
  void Render(Scene& scene, const UiDrawList* ui, int width, int height);
  // Clears to the sky's horizon colour only (the empty-frame measurement).
  void RenderEmpty(int width, int height);
  // The drawable's pixels as RGBA8, rows top to bottom.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  const RenderStats& stats() const { return stats_; }
  // Shader programs linked so far, by every renderer of the process.
  static int ProgramsBuilt();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

// Writes RGBA8 pixels (rows top to bottom) as a PNG, atomically (a temporary file
// renamed over the target). False with a log line on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace fl
