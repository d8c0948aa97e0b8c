// PNG files of RGBA8 pixels, written through a temporary file renamed over the target.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/gl/Renderer.h"

// Private copy of the writer, so no other library's stb symbols can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace fl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Debug::LogError("screenshot: no pixels to write to " + path);
    return false;
  }
  const std::string temp = path + ".tmp";
  if (!stbi_write_png(temp.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Debug::LogError("screenshot: cannot write " + path);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    Debug::LogError("screenshot: cannot rename " + temp + " to " + path + ": " + error.message());
    std::remove(temp.c_str());
    return false;
  }
  Debug::Log("screenshot: " + path);
  return true;
}

}  // namespace fl
