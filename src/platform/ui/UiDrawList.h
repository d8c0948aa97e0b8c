// What the UI canvas hands the renderer each frame: textured, coloured triangles in
// window pixels (origin bottom-left), in drawing order, with a scissor rectangle per
// command, plus the CPU-side images (font atlas, sprites drawn at start-up) they use.
// The canvas knows nothing of GL; the renderer knows nothing of the canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace fl {

struct UiVertex {
  Vector2 position;  // window pixels, origin bottom-left
  Vector2 uv;        // texture coordinates, origin top-left of the image
  Color color;       // multiplied with the texture
};

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // window pixels, origin bottom-left
};

struct UiDrawCommand {
  int texture = 0;            // id in UiTextures; 0 is a 1 x 1 white image
  uint32_t firstIndex = 0;    // into UiDrawList::indices
  uint32_t indexCount = 0;
  bool clipped = false;       // scissor to `clip` when set
  UiRect clip;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  void Clear() { vertices.clear(); indices.clear(); commands.clear(); }
};

// 8-bit images by id: RGBA, or a coverage mask that draws white at its own alpha
// (the font atlas: a quarter of the bytes, here and in the driver). The renderer
// (re)uploads an image when its version changes. Drawn images (icons, the font
// atlas) are deferred: their size is known when they are added and their pixels are
// drawn the first time Get is asked for them, so the headless program, which never
// uploads a texture, never holds their pixels.
struct UiImage {
  int width = 0, height = 0;
  int channels = 4;             // bytes a pixel: 4 (RGBA) or 1 (white, this alpha)
  std::vector<uint8_t> pixels;  // width * height * channels bytes, rows top to bottom
  uint64_t version = 1;
  bool linearFilter = true;
};

class UiTextures {
 public:
  static UiTextures& Instance();
  int Add(UiImage image);           // returns the new id (> 0)
  // An image of `width` x `height` x `channels` whose pixels `draw` fills (sized already, zeros).
  int AddDeferred(int width, int height, bool linearFilter, std::function<void(std::vector<uint8_t>& pixels)> draw,
                  int channels = 4);
  UiImage* Get(int id);             // null when unknown; a deferred image's pixels are drawn now
  const UiImage* Peek(int id) const;  // size, version and filter, pixels not drawn; null when unknown
  // Drops a drawn image's pixels (the renderer has uploaded them); the next Get
  // draws them again. Images added with their pixels keep them.
  void Release(int id);
  void Touch(int id);               // bump the version after editing pixels in place
  int count() const { return static_cast<int>(images_.size()); }
  void Reset();                     // drops all but the white image (tests)
  // Bumped by Reset, so caches of ids (font atlas, sprites) know to rebuild.
  uint64_t generation() const { return generation_; }

 private:
  UiTextures();
  std::vector<UiImage> images_;
  std::vector<std::function<void(std::vector<uint8_t>&)>> draw_;  // by id: how a drawn image draws its pixels
  uint64_t generation_ = 0;
};

}  // namespace fl
