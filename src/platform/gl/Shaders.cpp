// The renderer's shaders (see Shaders.h).
#include "platform/gl/Shaders.h"

namespace fl::shaders {

#ifdef __EMSCRIPTEN__
// GLSL accepts nothing but blanks and comments ahead of the version directive, so this goes before
// any defines and stage text, and its newline is what ends the directive.
const char* const kVersionLine = "#version 300 es\n";
#else
const char* const kVersionLine = "#version 330 core\n";
#endif

// Meshes are lit per vertex. A flat face has one normal and one colour: its last
// vertex carries the face's own normal in aFace (platform/render/FlatFaces.h), and
// the light computed there is the whole face's (`flat`). The fragment stage only
// fogs, which keeps the per-pixel work, the most of a frame on a software
// rasteriser, small. SMOOTH (materials without flat shading) lights each vertex by
// its own normal and blends the light across the face. CLEAR draws what lies wholly
// nearer than the fog's start, where the fog adds nothing, without its sums.
const char* const kMeshVs = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec3 aFace;
uniform mat4 uWorldToClip;
uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uUnlit;
#ifndef CLEAR
out vec3 vToEye;
#endif
#ifdef SMOOTH
out vec4 vColor;
#else
flat out vec4 vColor;
#endif
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  mat3 r = mat3(m);
  // Inverse-transpose of a rotation-and-scale matrix: divide by the squared scales.
  vec3 s2 = max(vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2])), vec3(1e-12));
#ifdef SMOOTH
  vec3 n = normalize(r * (aNormal / s2));
#else
  vec3 n = normalize(r * (aFace / s2));
#endif
  vec3 toEye = uCameraPos - w.xyz;
#ifndef CLEAR
  vToEye = toEye;
#endif
#ifndef SMOOTH
  // A face seen from behind (a mirrored placement) is lit on the side that shows.
  if (dot(n, toEye) < 0.0) n = -n;
#endif
  vec4 base = uColor * aColor;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 c = uUnlit > 0.5 ? base.rgb : base.rgb * (ambient + uLightColor * max(dot(n, uToLight), 0.0));
  vColor = vec4(c + uEmissive, base.a);
  gl_Position = uWorldToClip * w;
}
)";

// The fade follows the straight distance to the eye, not the view depth, so it stays put when the
// camera turns. With a start of 50 and an end of 100, a point 75 away gets f = 0.5, half the fog
// colour; uFog.z = 0 switches the fog off. The 0.001 floor avoids a division by zero when start
// and end meet.
const char* const kFog = R"(
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
vec3 Fogged(vec3 c, vec3 toEye) {
  float f = clamp((length(toEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  return mix(c, uFogColor, f * uFog.z);
}
)";

// Build this with the same SMOOTH and CLEAR defines as kMeshVs: they decide whether vToEye exists
// and whether vColor is flat, and both stages have to agree to link. It calls Fogged(), so kFog
// must come before it.
const char* const kMeshFsMain = R"(
#ifndef CLEAR
in vec3 vToEye;
#endif
#ifdef SMOOTH
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
out vec4 fragColor;
#ifdef CLEAR
void main() { fragColor = vColor; }
#else
void main() { fragColor = vec4(Fogged(vColor.rgb, vToEye), vColor.a); }
#endif
)";

// There are no vertex attributes: gl_VertexID picks the corner, so a draw starts at vertex 0 and
// uses at most five. With z equal to w the depth comes out at 1.0, the far plane.
const char* const kSkyVs = R"(uniform vec2 uCorners[5];  // a convex part of the screen, in order round it
out vec2 vNdc;
void main() {
  vec2 p = uCorners[gl_VertexID];
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The three camera vectors rebuild the view ray of a pixel, and the y of its unit vector is the
// sine of its elevation. With uExponent 0.5, e = 0.25 gives 0.5, halfway from the horizon colour
// to the top one. Below the horizon e is negated first, because pow() is undefined for a negative
// base.
const char* const kSkyFs = R"(precision mediump float;
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;   // scaled by the half-width of the view at one unit
uniform vec3 uUp;      // scaled by the half-height of the view at one unit
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
out vec4 fragColor;
void main() {
  float e = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp).y;
  vec3 c = e >= 0.0 ? mix(uHorizon, uTop, pow(e, uExponent)) : mix(uHorizon, uGround, pow(-e, uExponent));
  fragColor = vec4(c, 1.0);
}
)";

// The cube's shade uses the normal before it is turned, so it stays with the face as the cube
// spins: the top gets 1.0, the x sides 0.85, the z sides and the bottom 0.7. Doubling the corner
// puts the middle of a quad's edge at distance 1 from its centre.
const char* const kSpriteVs = R"(layout(location = 0) in vec3 aPos;      // unit quad corner (x, y in -0.5..0.5) or unit cube corner
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iPosSize;  // world centre, size
layout(location = 4) in vec4 iColor;
layout(location = 5) in float iAngle;   // degrees about y (cubes)
uniform mat4 uWorldToClip;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
// highp in both stages: WebGL2 will not link a uniform declared with two precisions.
uniform highp float uMode;  // 0 camera-facing, 1 cube, 2 flat on the ground
out vec3 vWorld;
out vec4 vColor;
out vec2 vCorner;
out float vShade;
void main() {
  vec3 w;
  vShade = 1.0;
  if (uMode < 0.5) {
    w = iPosSize.xyz + (aPos.x * uCamRight + aPos.y * uCamUp) * iPosSize.w;
  } else if (uMode < 1.5) {
    float a = radians(iAngle);
    float c = cos(a), s = sin(a);
    vec3 p = vec3(c * aPos.x + s * aPos.z, aPos.y, -s * aPos.x + c * aPos.z);
    w = iPosSize.xyz + p * iPosSize.w;
    vShade = 0.7 + 0.3 * clamp(aNormal.y + 0.5 * abs(aNormal.x), 0.0, 1.0);
  } else {
    w = iPosSize.xyz + vec3(aPos.x, 0.0, aPos.y) * iPosSize.w;
  }
  vWorld = w;
  vColor = iColor;
  vCorner = aPos.xy * 2.0;
  gl_Position = uWorldToClip * vec4(w, 1.0);
}
)";

// A disc is solid up to 0.45 of its half-width and fades to nothing at the edge; at 0.725 the
// alpha is halved. Quad corners lie at about 1.41, so they are discarded and write neither colour
// nor depth. Cubes skip the fade.
const char* const kSpriteFsMain = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vCorner;
in float vShade;
uniform highp float uMode;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  c.rgb *= vShade;
  // Squares and shadows are soft round discs.
  if (uMode < 0.5 || uMode > 1.5) c.a *= 1.0 - smoothstep(0.45, 1.0, length(vCorner));
  if (c.a <= 0.003) discard;
  fragColor = vec4(Fogged(c.rgb, uCameraPos - vWorld), c.a);
}
)";

// Positions run from 0 to uScreen with y upwards, as in clip space: on a 1920 x 1080 screen, (960,
// 270) lands at (0, -0.5).
const char* const kUiVs = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texel always multiplies the colour, so a plain filled shape needs its uv on a white texel.
const char* const kUiFs = R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// `defines` must be empty or end in a newline, or the precision statement would run into its last
// line. The precision comes before kFog because GLSL ES gives fragment floats no default one. The
// version line is not included; it still has to go in front.
std::string Fragment(const char* defines, const char* body) {
  return std::string(defines) + "precision mediump float;\n" + kFog + body;
}

}  // namespace fl::shaders
