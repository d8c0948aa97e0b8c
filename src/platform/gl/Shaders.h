// The renderer's shaders, in the subset GLSL ES 3.0 and desktop GLSL 3.30 share:
// each source gets its version line when it is compiled (desktop GL 3.3 core, or
// GLSL ES 3.0 for WebGL2). The mesh programs are the flat one, the smooth one
// (#define SMOOTH) and the one for what lies nearer than the fog's start (#define
// CLEAR); then the sky, the sprites (blob shadows and particles) and the UI.
#pragma once

#include <string>

namespace fl::shaders {

extern const char* const kVersionLine;
extern const char* const kMeshVs;
extern const char* const kFog;          // the fog's uniforms and Fogged(), shared by the fragment stages
extern const char* const kMeshFsMain;
extern const char* const kSkyVs;
extern const char* const kSkyFs;
extern const char* const kSpriteVs;
extern const char* const kSpriteFsMain;
extern const char* const kUiVs;
extern const char* const kUiFs;

// A fragment stage: `defines`, the float precision, the fog's part and `body`.
std::string Fragment(const char* defines, const char* body);

}  // namespace fl::shaders
