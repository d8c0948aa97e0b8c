// The browser build's backing resolution (see WebCanvas.h).
#include "platform/window/WebCanvas.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "platform/core/Log.h"
#endif

namespace fl::web {

void FitToShortSide(int& width, int& height, int shortSide) {
  width = std::max(1, width);
  height = std::max(1, height);
  shortSide = std::max(1, shortSide);
  const int side = std::min(width, height);
  if (side <= shortSide) return;
  const int divisor = (side + shortSide - 1) / shortSide;  // the smallest whole step within the limit
  width = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) / divisor)));
  height = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) / divisor)));
}

#ifdef __EMSCRIPTEN__

namespace {

// 1: the page's WebGL draws on the processor; 0: on a GPU; -1: no context yet.
// The renderer's name comes from WEBGL_debug_renderer_info where the browser offers
// it (the plain RENDERER string is masked); `name` gets it for the log.
EM_JS(int, SoftwareWebGl, (char* name, int size), {
  if (typeof GLctx == 'undefined' || !GLctx) return -1;
  var text = "";
  try {
    var info = GLctx.getExtension('WEBGL_debug_renderer_info');
    text = String(GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER) || "");
  } catch (e) {
    text = "";
  }
  stringToUTF8(text.slice(0, 200), name, size);
  return /SwiftShader|llvmpipe|softpipe|Software/i.test(text) ? 1 : 0;
});

int software = -1;

}  // namespace

void FitCanvas(int& width, int& height) {
  if (software < 0) {
    char name[256] = {0};
    software = SoftwareWebGl(name, sizeof name);
    if (software >= 0)
      Debug::Log(std::string("page: WebGL on ") + (name[0] ? name : "an unnamed renderer") +
                 (software ? ": software, the canvas draws at most " + std::to_string(kSoftwareCanvasShortSide) +
                                 " pixels across, a whole fraction of the screen's"
                           : ""));
  }
  FitToShortSide(width, height, software == 1 ? kSoftwareCanvasShortSide : kCanvasShortSide);
  int current = 0, currentHeight = 0;
  emscripten_get_canvas_element_size("#canvas", &current, &currentHeight);
  if (current != width || currentHeight != height) emscripten_set_canvas_element_size("#canvas", width, height);
}

#endif

}  // namespace fl::web
