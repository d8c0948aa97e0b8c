// How many pixels the browser build draws: the canvas's backing store. The page's
// style stretches the canvas over the viewport whatever its backing size, so the
// game can draw fewer pixels than the screen has where more would not be seen:
// a phone held upright shows at most about 1080 pixels across at arm's length,
// and software WebGL (no GPU: SwiftShader in a headless or GPU-less browser) fills
// every pixel on the processor, where a frame's cost is its pixel count.
#pragma once

namespace fl::web {

// Short sides (pixels) the backing store is held to. 1080: the width of a common
// phone screen; a denser screen (1440 across) looks no sharper at arm's length for
// flat-coloured shapes and big text, and costs 1.8x the pixels. 360 on software
// WebGL: the most common phone viewport's width in CSS pixels, so the game looks
// as it does on such a phone at one device pixel per CSS pixel (soft edges, text
// still easy to read), for 0.44 of the phone-shaped window's 540 x 960 pixels; on
// a processor the frame rate follows the pixel count (level 81 in headless
// Chromium here: 540 across 26 fps, 432 35 fps, 360 53 fps, on a busy machine).
inline constexpr int kCanvasShortSide = 1080;
inline constexpr int kSoftwareCanvasShortSide = 360;

// Scales width x height down, keeping its shape, until its short side is at most
// `shortSide` (never below 1 x 1); leaves a size within the limit as it is.
void FitToShortSide(int& width, int& height, int shortSide);

#ifdef __EMSCRIPTEN__
// Fits a drawable of width x height device pixels (the canvas's CSS size times the
// device-pixel ratio) to the limit of this browser's WebGL (software WebGL is known
// once the context exists; until then the GPU limit holds), sizes the canvas's
// backing store to the result and returns it in width and height.
void FitCanvas(int& width, int& height);
#endif

}  // namespace fl::web
