// How many pixels the browser build draws: the canvas's backing store. The page's
// style stretches the canvas over the viewport whatever its backing size, so the
// game can draw fewer pixels than the screen has where more would cost without
// showing; software WebGL (no GPU: SwiftShader in a headless or GPU-less browser)
// fills every pixel on the processor, where a frame's cost is its pixel count.
// The backing store is the screen's own pixels (the canvas's CSS size times the
// device-pixel ratio) or a whole fraction of them (a half, a third, ...): each
// drawn pixel then covers whole screen pixels, where a stretch by 390/360 blurs
// every edge and letter.
#pragma once

namespace fl::web {

// Short sides (pixels) the backing store is held to. 1440: the widest common phone
// screen, drawn pixel for pixel; a wider one draws half. 400 on software WebGL:
// the phones' viewports (360 to 400 CSS pixels across) draw one pixel per CSS
// pixel, at any device-pixel ratio (390 x 844 at ratio 3 draws 390 x 844); a wider
// viewport draws a half or less. On a processor the frame rate follows the pixel
// count (level 81 in headless Chromium here: 540 across 26 fps, 432 35 fps, 360
// 53 fps, on a busy machine); 390 x 844 is 1.43 times 360 x 640.
inline constexpr int kCanvasShortSide = 1440;
inline constexpr int kSoftwareCanvasShortSide = 400;

// Divides width x height by the smallest whole number that brings its short side
// to at most `shortSide` (never below 1 x 1): the size itself when it is within
// the limit, else a half, a third, ... of it, rounded.
void FitToShortSide(int& width, int& height, int shortSide);

#ifdef __EMSCRIPTEN__
// Fits a drawable of width x height device pixels (the canvas's CSS size times the
// device-pixel ratio) to the limit of this browser's WebGL (software WebGL is known
// once the context exists; until then the GPU limit holds), sizes the canvas's
// backing store to the result and returns it in width and height.
void FitCanvas(int& width, int& height);
#endif

}  // namespace fl::web
