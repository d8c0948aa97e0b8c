// Fuzz target: the input-script reader. Any bytes must parse without a crash into
// events sorted by frame, each with a frame in range and finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fl::Log::SetStderr(false), true);  // bad lines are logged; not worth printing here
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  fl::InputScript script = fl::InputScript::Parse(text, "fuzz");
  long previous = 0;
  for (const auto& e : script.events()) {
    if (e.frame < previous || e.frame > fl::InputScript::maxFrame) std::abort();
    if (!std::isfinite(e.canvas.x) || !std::isfinite(e.canvas.y)) std::abort();
    if (e.kind == fl::InputScript::Event::Key && e.key.empty()) std::abort();
    previous = e.frame;
  }
  // A --tap argument goes through its own parser.
  fl::InputScript::Event down, up;
  if (fl::InputScript::ParseTap(text, down, up) && (up.frame != down.frame + 2 || down.frame > fl::InputScript::maxFrame))
    std::abort();
  return 0;
}
