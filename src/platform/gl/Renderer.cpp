// The GL renderer: shaders, GPU copies of meshes and UI images, and the frame's draws.
#include "platform/gl/Renderer.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2
#else
#include <epoxy/gl.h>
#endif

#include <cmath>
#include <unordered_map>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/gl/Shaders.h"
#include "platform/render/Camera.h"
#include "platform/render/FlatFaces.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

namespace {

using namespace shaders;

// Returns 0 after logging the driver's message, so callers can test the name alone. On success the
// caller owns the shader.
GLuint Compile(GLenum kind, const std::string& source, const char* name) {
  GLuint s = glCreateShader(kind);
  const char* src[] = {kVersionLine, source.c_str()};
  glShaderSource(s, 2, src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Debug::LogError(std::string("renderer: shader ") + name + " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Set by every compile; the compiler is released once the programs of the moment
// are built (the end of Init, the end of a frame that built one late).
bool compiled = false;
int programsBuilt = 0;  // linked, by every renderer of the process

GLuint Link(const std::string& vs, const std::string& fs, const char* name) {
  compiled = true;
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) {  // the stage that did compile is not kept either
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Debug::LogError(std::string("renderer: program ") + name + " does not link: " + log);
    glDeleteProgram(p);
    return 0;
  }
  ++programsBuilt;
  return p;
}

// Tells the driver, after programs were built, that no program is to be compiled
// for now. Mesa then frees its compiler's built-in function library (about 6 MB on
// llvmpipe), which it otherwise keeps for the context's life; a later compile loads
// it again. The call is core from GL 4.1 and GLES 2 on; a GL 3.3 driver without it
// keeps its memory.
void ReleaseCompiler() {
  if (!compiled) return;
  compiled = false;
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) return;
#endif
  glReleaseShaderCompiler();
}

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Clips a convex polygon (at most 4 corners in, so at most 5 out) to where
// a x + b y + c >= 0; returns its corners left.
int ClipToHalfPlane(Vector2 (&p)[5], int count, float a, float b, float c) {
  Vector2 out[5];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Vector2 p0 = p[i], p1 = p[(i + 1) % count];
    const float d0 = a * p0.x + b * p0.y + c, d1 = a * p1.x + b * p1.y + c;
    if (d0 >= 0) out[n++] = p0;
    if ((d0 >= 0) != (d1 >= 0)) out[n++] = p0 + (p1 - p0) * (d0 / (d0 - d1));
  }
  std::copy_n(out, n, p);
  return n;
}

// GPU copy of one mesh, kept in Impl::meshes by mesh id. A vao of 0 means nothing has been created
// yet, version tells whether the mesh changed since the upload, and lastUsed is the frame number
// EvictUnused judges by.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  long lastUsed = 0;
};

// GPU copy of one UI image, refreshed when the version differs. Unlike meshes these are not
// evicted: they live until the renderer is destroyed.
struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
};

// One instance of a sprite draw: centre and size, colour, turn.
struct SpriteInstance {
  // World centre in xyz and edge length in w. DrawSprites hands this struct to GL by field
  // offsets, so a change of types here must be matched in its attribute pointers and in kSpriteVs.
  Vector4 posSize;
  Color color;
  float angle;
};

// The places of a program's uniforms, looked up once when it is linked: a lookup
// by name is a string search in the driver.
GLint Find(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Where the frame's camera and light go, in the mesh and sprite programs.
struct LightUniforms {
  GLint worldToClip = -1, cameraPos = -1, toLight = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1,
        fogColor = -1, fog = -1;
  void FindIn(GLuint p) {
    worldToClip = Find(p, "uWorldToClip");
    cameraPos = Find(p, "uCameraPos");
    toLight = Find(p, "uToLight");
    lightColor = Find(p, "uLightColor");
    skyAmbient = Find(p, "uSkyAmbient");
    groundAmbient = Find(p, "uGroundAmbient");
    fogColor = Find(p, "uFogColor");
    fog = Find(p, "uFog");
  }
};

// A mesh program and the places of the uniforms set per frame and per batch.
struct MeshProgram {
  GLuint id = 0;
  LightUniforms light;
  GLint color = -1, emissive = -1, unlit = -1;
  bool failed = false;  // did not build (logged once); its batches are not drawn
  long preparedFrame = -1;  // the frame whose camera and light it holds

  bool Build(bool smooth, bool clear = false) {
    const std::string defines = std::string(smooth ? "#define SMOOTH\n" : "") + (clear ? "#define CLEAR\n" : "");
    id = Link(defines + kMeshVs, Fragment(defines.c_str(), kMeshFsMain),
              smooth ? "mesh (smooth)" : clear ? "mesh (clear of fog)" : "mesh");
    if (!id) return false;
    light.FindIn(id);
    color = Find(id, "uColor");
    emissive = Find(id, "uEmissive");
    unlit = Find(id, "uUnlit");
    return true;
  }
};

struct SkyProgram {
  GLuint id = 0;
  GLint corners = -1, forward = -1, right = -1, up = -1, top = -1, horizon = -1, ground = -1, exponent = -1;
  bool Build() {
    id = Link(kSkyVs, kSkyFs, "sky");
    if (!id) return false;
    corners = Find(id, "uCorners");
    forward = Find(id, "uForward");
    right = Find(id, "uRight");
    up = Find(id, "uUp");
    top = Find(id, "uTop");
    horizon = Find(id, "uHorizon");
    ground = Find(id, "uGround");
    exponent = Find(id, "uExponent");
    return true;
  }
};

struct SpriteProgram {
  GLuint id = 0;
  LightUniforms light;
  GLint camRight = -1, camUp = -1, mode = -1;
  bool Build() {
    id = Link(kSpriteVs, Fragment("", kSpriteFsMain), "sprite");
    if (!id) return false;
    light.FindIn(id);
    camRight = Find(id, "uCamRight");
    camUp = Find(id, "uCamUp");
    mode = Find(id, "uMode");
    return true;
  }
};

struct UiProgram {
  GLuint id = 0;
  GLint screen = -1, texture = -1;
  bool Build() {
    id = Link(kUiVs, kUiFs, "ui");
    if (!id) return false;
    screen = Find(id, "uScreen");
    texture = Find(id, "uTexture");
    return true;
  }
};

}  // namespace

struct Renderer::Impl {
  MeshProgram flatMesh, smoothMesh, clearMesh;
  SkyProgram skyProgram;
  SpriteProgram spriteProgram;
  UiProgram uiProgram;
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;
  GLsizeiptr instanceCapacity = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<int, GpuTexture> textures;
  std::shared_ptr<const Mesh> quad = MeshBuilder::Quad();
  std::shared_ptr<const Mesh> cube = MeshBuilder::Box();
  std::vector<DrawBatch> batches;
  std::vector<Matrix4> instanceData;
  std::vector<SpriteInstance> sprites;
  long frame = 0;
  // Triangles of the opaque pass between flushes: a part big enough that the
  // rasteriser's start-up for it stays small beside the part's pixels.
  static constexpr int flushEvery = 3000;

  // `welded`: laid out for the flat mesh programs, corners of one place and colour
  // shared (the sprites' cube and the smooth program need each face's own normals).
  GpuMesh& Upload(const Mesh& mesh, bool welded = false) {
    GpuMesh& g = meshes[mesh.id() * 2 + (welded ? 1 : 0)];
    g.lastUsed = frame;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    // Each vertex: position, its own normal, colour, and the normal of the faces
    // that end on it (flat shading lights a face at its last vertex).
    const FlatFaces layout = LayOutFlatFaces(mesh, welded);
    std::vector<float> data;
    data.reserve(layout.source.size() * 13);
    for (size_t i = 0; i < layout.source.size(); ++i) {
      const uint32_t k = layout.source[i];
      const Vector3 p = mesh.positions[k];
      const Vector3 n = k < mesh.normals.size() ? mesh.normals[k] : Vector3(0, 1, 0);
      const Color c = k < mesh.colors.size() ? mesh.colors[k] : Color{};
      const Vector3 f = layout.faceNormals[i];
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, f.x, f.y, f.z});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 13 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.indices.size() * sizeof(uint32_t)),
                 layout.indices.data(), GL_STATIC_DRAW);
    for (GLuint loc = 3; loc <= 6; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(layout.indices.size());
    g.version = mesh.version();
    return g;
  }

  // Meshes no renderer has drawn for ten seconds give their GPU copy back.
  void EvictUnused() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      // 600 frames are ten seconds at 60 per second. Render calls this at every 600th frame, so a
      // copy goes 601 to 1200 frames after its last use.
      if (frame - it->second.lastUsed > 600) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        // erase returns the next entry; advancing the erased iterator would be invalid.
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Mesh matrices and sprites share this one buffer, and each call replaces its contents. Draws
  // that read the old data must therefore be issued before the next call.
  void UploadInstances(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (static_cast<GLsizeiptr>(bytes) > instanceCapacity) {
      // Doubling makes growth rare: 1000 matrices of 64 bytes need 64,000 bytes and reserve
      // 128,000.
      instanceCapacity = static_cast<GLsizeiptr>(bytes) * 2;
      glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    } else {
      glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);  // orphan last frame's data
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }

  // Returns the GL texture for a UI image, uploading it on first use or after a change. It leaves
  // a new upload bound, but a cached texture is not bound, so the caller binds the result.
  GLuint Texture(int id) {
    UiTextures& images = UiTextures::Instance();
    // An unknown id falls back to image 0; if that is absent too, the result is 0, GL's name for
    // no texture.
    if (!images.Peek(id)) id = 0;
    const UiImage* known = images.Peek(id);
    if (!known) return 0;
    GpuTexture& t = textures[id];
    // Peek is enough for this check, so a cached image gets by without Get and its pixels.
    if (t.id && t.version == known->version) return t.id;
    UiImage* image = images.Get(id);  // a drawn image's pixels are drawn now
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // GL assumes rows padded to 4 bytes by default: a one-channel image 5 pixels wide would be
    // read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image->channels == 1) {
#ifdef __EMSCRIPTEN__
      // WebGL2 has no texture swizzle: a coverage image goes up as white RGBA.
      std::vector<uint8_t> rgba(image->pixels.size() * 4, 255);
      // The fill already made every byte 255, so writing the alpha alone leaves white at that
      // coverage.
      for (size_t i = 0; i < image->pixels.size(); ++i) rgba[i * 4 + 3] = image->pixels[i];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
      // One byte a texel, read as white at that alpha: the same colours as RGBA, a
      // quarter of the driver's memory.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image->width, image->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                   image->pixels.data());
      const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image->pixels.data());
    }
    // The minifying filter has to be set because GL's default expects mipmaps, and a texture
    // without them would count as incomplete.
    const GLint filter = image->linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Recorded after Get and the upload, so it is the version of the pixels GL received.
    t.version = image->version;
    images.Release(id);  // GL holds them now; a drawn image can draw them again
    return t.id;
  }

  void SetLighting(const LightUniforms& p, const Camera& camera) {
    const SkyMaterial& sky = RenderSettings::skybox;
    const Vector3 cam = camera.transform->position();
    Vector3 dir = RenderSettings::sunDirection;
    Color lightColor = RenderSettings::sunColor;
    float intensity = RenderSettings::sunIntensity;
    if (Light* light = Light::Active()) {
      dir = light->direction();
      lightColor = light->color;
      intensity = light->intensity;
    }
    const Vector3 toLight = -Vec3::Normalize(dir);
    const float a = RenderSettings::ambientIntensity;
    const Vector3 skyAmbient = Rgb(sky.horizon) * 0.6f + Rgb(sky.top) * 0.4f;
    const Vector3 fog = Rgb(RenderSettings::EffectiveFogColor());
    glUniform3f(p.cameraPos, cam.x, cam.y, cam.z);
    glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
    glUniform3f(p.skyAmbient, skyAmbient.x * a, skyAmbient.y * a, skyAmbient.z * a);
    const Color g = RenderSettings::ambientGroundColor;
    glUniform3f(p.groundAmbient, g.r * a, g.g * a, g.b * a);
    glUniform3f(p.fogColor, fog.x, fog.y, fog.z);
    glUniform3f(p.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fog ? 1.0f : 0.0f);
  }

  void DrawSky(const Camera& camera) {
    const SkyMaterial& sky = RenderSettings::skybox;
    const float tanHalf = std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad);
    const Vector3 f = camera.transform->forward();
    const Vector3 r = camera.transform->right() * (tanHalf * camera.aspect());
    const Vector3 u = camera.transform->up() * tanHalf;
    // The screen, or where the sky differs from the clear's horizon colour: a sky
    // whose ground is its horizon colour is that colour everywhere below the
    // horizon, so only the part above it (and a few pixels more) is drawn.
    Vector2 corners[5] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    int count = 4;
    if (sky.GroundIsHorizon()) {
      // A view direction's height is f.y + x r.y + y u.y at the screen's (x, y),
      // which is above the horizon where it is positive; the margin moves the
      // line two pixels down the screen.
      const float margin = 4.0f * (std::abs(r.y) / std::max(1, camera.pixelWidth()) +
                                   std::abs(u.y) / std::max(1, camera.pixelHeight()));
      count = ClipToHalfPlane(corners, count, r.y, u.y, f.y + margin);
      if (count < 3) return;
    }
    const SkyProgram& p = skyProgram;
    glUseProgram(p.id);
    glUniform2fv(p.corners, count, &corners[0].x);
    glUniform3f(p.forward, f.x, f.y, f.z);
    glUniform3f(p.right, r.x, r.y, r.z);
    glUniform3f(p.up, u.x, u.y, u.z);
    glUniform3f(p.top, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(p.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(p.ground, sky.ground.r, sky.ground.g, sky.ground.b);
    glUniform1f(p.exponent, sky.exponent);
    glDisable(GL_DEPTH_TEST);  // the clear's far depth stays for the meshes drawn over it
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLE_FAN, 0, count);
  }

  // A mesh program in use, given this frame's camera and light the first time.
  void Use(MeshProgram& program, const Camera& camera, const Matrix4& worldToClip) {
    glUseProgram(program.id);
    if (program.preparedFrame == frame) return;
    program.preparedFrame = frame;
    glUniformMatrix4fv(program.light.worldToClip, 1, GL_FALSE, &worldToClip[0][0]);
    SetLighting(program.light, camera);
  }

  // The opaque pass collects, culls and uploads every batch; the blended pass
  // draws the see-through batches after the sky.
  void DrawMeshes(const RenderWorld& world, const Camera& camera, const Matrix4& worldToClip, RenderStats& stats,
                  bool blendedPass) {
    if (!blendedPass) {
      stats.culled = world.CollectBatches(camera, batches);
      instanceData.clear();
      for (const DrawBatch& b : batches) instanceData.insert(instanceData.end(), b.instances.begin(), b.instances.end());
      if (instanceData.empty()) return;
      UploadInstances(instanceData.data(), instanceData.size() * sizeof(Matrix4));
    }
    if (instanceData.empty()) return;
    MeshProgram* current = nullptr;
    int flushedTriangles = stats.triangles;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    bool blending = false;
    size_t offset = 0;
    for (const DrawBatch& b : batches) {
      const Material fallback;
      const Material& m = b.material ? *b.material : fallback;
      const bool blend = m.color.a < 1.0f;
      if (blend != blendedPass) {
        offset += b.instances.size();
        continue;
      }
      if (blend != blending) {
        blending = blend;
        if (blend) {
          glEnable(GL_BLEND);
          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
          glDepthMask(GL_FALSE);
        }
      }
      if (!blend) glDepthMask(GL_TRUE);
      // The smooth program is built when a material first needs it: the game's
      // materials are all flat, and a browser's start-up waits for every program.
      if (!m.flatShading && !smoothMesh.id && !smoothMesh.failed) smoothMesh.failed = !smoothMesh.Build(true);
      if (!m.flatShading && !smoothMesh.id) {
        offset += b.instances.size();
        continue;
      }
      // The first instances may lie wholly nearer than the fog's start: drawn by the
      // program without fog, the same colours for fewer sums a pixel.
      size_t clear = m.flatShading ? b.clearOfFog : 0;
      if (!clearMesh.id) clear = 0;
      GpuMesh& g = Upload(*b.mesh, m.flatShading);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      MeshProgram& fogged = m.flatShading ? flatMesh : smoothMesh;
      for (const auto& [program, first, end] :
           {std::tuple{&clearMesh, size_t{0}, clear}, std::tuple{&fogged, clear, b.instances.size()}}) {
        if (first == end) continue;
        if (current != program) {
          current = program;
          Use(*program, camera, worldToClip);
        }
        glUniform4f(program->color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(program->emissive, m.emissive.r, m.emissive.g, m.emissive.b);
        glUniform1f(program->unlit, m.unlit ? 1.0f : 0.0f);
        glUniform3f(program->light.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                    RenderSettings::fog && m.fog ? 1.0f : 0.0f);
        if (b.faces.empty()) {
          for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                  reinterpret_cast<void*>((offset + first) * sizeof(Matrix4) + col * sizeof(Vector4)));
          glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
          stats.triangles += g.indexCount / 3 * static_cast<int>(end - first);
        } else {
          DrawFacing(b, offset, first, end, stats);
        }
      }
      offset += b.instances.size();
      ++stats.batches;
      // A software rasteriser starts on a frame's pixels only when its draws are
      // flushed: handing it the opaque pass in parts lets it fill the near things'
      // pixels while the farther ones are still being set up.
      if (!blendedPass && stats.triangles - flushedTriangles >= flushEvery) {
        glFlush();
        flushedTriangles = stats.triangles;
      }
      stats.instances += static_cast<int>(b.instances.size());
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
  }

  // A mesh with facing groups, instance by instance: of each group the run of
  // faces turned to the camera, runs that meet drawn as one.
  void DrawFacing(const DrawBatch& b, size_t offset, size_t firstInstance, size_t endInstance, RenderStats& stats) {
    const std::vector<Mesh::FacingGroup>& groups = b.mesh->facing;
    auto draw = [&](uint32_t first, uint32_t end) {
      if (end <= first) return;
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(3 * (end - first)), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 3 * sizeof(uint32_t)), 1);
      stats.triangles += static_cast<int>(end - first);
    };
    for (size_t i = firstInstance; i < endInstance; ++i) {
      for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>((offset + i) * sizeof(Matrix4) + col * sizeof(Vector4)));
      uint32_t first = 0, end = 0;
      for (size_t k = 0; k < groups.size(); ++k) {
        const TriangleRange& r = b.faces[i * groups.size() + k];
        if (r.first != end) {
          draw(first, end);
          first = r.first;
        }
        end = r.first + r.count;
      }
      draw(first, end);
    }
  }

  void DrawSprites(const Mesh& mesh, float mode, const Camera& camera, const Matrix4& worldToClip) {
    if (sprites.empty()) return;
    UploadInstances(sprites.data(), sprites.size() * sizeof(SpriteInstance));
    GpuMesh& g = Upload(mesh);
    const SpriteProgram& p = spriteProgram;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.light.worldToClip, 1, GL_FALSE, &worldToClip[0][0]);
    SetLighting(p.light, camera);
    const Vector3 r = camera.transform->right(), u = camera.transform->up();
    glUniform3f(p.camRight, r.x, r.y, r.z);
    glUniform3f(p.camUp, u.x, u.y, u.z);
    glUniform1f(p.mode, mode);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = sizeof(SpriteInstance);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteInstance, posSize)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteInstance, color)));
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteInstance, angle)));
    glDisableVertexAttribArray(6);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(sprites.size()));
    glEnableVertexAttribArray(6);
  }

  // Runs after the meshes: sprites test against their depth without writing any, so solid objects
  // hide them while sprites blend over each other.
  void DrawShadowsAndParticles(Scene& scene, const RenderWorld& world, const Camera& camera,
                               const Matrix4& worldToClip, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Shadows: a dark disc a hair above the ground, fading as the figure rises.
    sprites.clear();
    for (BlobShadow* s : world.shadows) {
      if (!s->enabled || !s->gameObject->activeInHierarchy()) continue;
      const Vector3 p = s->transform->position();
      // A figure below groundHeight counts as standing on it, giving a full-strength shadow.
      const float height = std::max(0.0f, p.y - s->groundHeight);
      // With fadeHeight 2, a figure 0.5 up keeps 0.75 of its shadow, and from 2 upward it has
      // none. The lower bound of 0.01 prevents a division by zero.
      const float fade = 1.0f - Mathf::Clamp01(height / std::max(0.01f, s->fadeHeight));
      if (fade <= 0) continue;
      // The quad is one unit wide, so the size is the diameter. The 0.02 lift keeps the disc from
      // flickering against ground at the same depth.
      sprites.push_back({Vector4(p.x, s->groundHeight + 0.02f, p.z, s->radius * 2.0f),
                         Color{0.05f, 0.04f, 0.08f, s->opacity * fade}, 0});
    }
    stats.shadows = static_cast<int>(sprites.size());
    DrawSprites(*quad, 2.0f, camera, worldToClip);
    if (ParticleSystems* all = scene.FindSystem<ParticleSystems>()) {
      // Camera-facing squares first, then cubes: each kind needs its own mesh and uMode, so all
      // systems of one kind are gathered into a single draw.
      for (int mode = 0; mode < 2; ++mode) {
        sprites.clear();
        for (ParticleSystem* ps : all->all) {
          if (!ps->gameObject->activeInHierarchy()) continue;
          if ((ps->renderMode == ParticleSystem::RenderMode::Cube) != (mode == 1)) continue;
          for (const Particle& p : ps->particles()) {
            // The share of its life the particle has used. spin is the turn over the whole life,
            // so a spin of 180 stands at 90 degrees halfway. A lifetime of zero counts as
            // finished.
            const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            sprites.push_back({Vector4(p.position, ps->SizeOf(p)), ps->ColorOf(p), p.spin * t});
          }
        }
        stats.particles += static_cast<int>(sprites.size());
        // With depth writes off, a see-through cube's back faces would show through its front
        // ones. The squares are drawn without culling.
        if (mode == 1) glEnable(GL_CULL_FACE);
        DrawSprites(mode == 1 ? *cube : *quad, static_cast<float>(mode), camera, worldToClip);
        glDisable(GL_CULL_FACE);
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  void DrawUi(const UiDrawList& list, int width, int height, RenderStats& stats) {
    if (list.commands.empty() || list.vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram.id);
    glUniform2f(uiProgram.screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uiProgram.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& c : list.commands) {
      if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
      if (c.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(c.clip.x)), static_cast<GLint>(std::floor(c.clip.y)),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, c.clip.width))),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, c.clip.height))));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, Texture(c.texture));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
      ++stats.uiCommands;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
  }
};

// Makes no GL calls, so a renderer can exist before there is a context. Init needs one to be
// current.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  Impl& r = *impl_;
  // Init never ran: no GL objects to give back (and perhaps no GL context).
  if (!r.flatMesh.id && !r.skyProgram.id && !r.spriteProgram.id && !r.uiProgram.id) return;
  for (auto& [id, g] : r.meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [id, t] : r.textures) glDeleteTextures(1, &t.id);
  GLuint vaos[] = {r.emptyVao, r.uiVao};
  glDeleteVertexArrays(2, vaos);
  GLuint buffers[] = {r.instanceVbo, r.uiVbo, r.uiIbo};
  glDeleteBuffers(3, buffers);
  for (GLuint p : {r.flatMesh.id, r.smoothMesh.id, r.clearMesh.id, r.skyProgram.id, r.spriteProgram.id, r.uiProgram.id})
    glDeleteProgram(p);
}

bool Renderer::Init() {
  Impl& r = *impl_;
  // Every program the game draws with is built here, before the game's objects
  // take their memory: the compiler's working memory, let go once they are built,
  // is then where those objects go. Built in a frame, it would lie on top of them.
  const bool meshes = r.flatMesh.Build(false);
  r.clearMesh.failed = !r.clearMesh.Build(false, true);  // without it, the fogged program draws all
  const bool sky = r.skyProgram.Build(), sprites = r.spriteProgram.Build(), ui = r.uiProgram.Build();
  ReleaseCompiler();
  if (!meshes || !sky || !sprites || !ui) return false;
  glGenVertexArrays(1, &r.emptyVao);
  glGenBuffers(1, &r.instanceVbo);
  glGenVertexArrays(1, &r.uiVao);
  glGenBuffers(1, &r.uiVbo);
  glGenBuffers(1, &r.uiIbo);
  glBindVertexArray(r.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.uiIbo);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  // Faces wind outward by Cross(b - a, c - a) in the game's left-handed space;
  // after the camera's z mirror they turn clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  Debug::Log(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

// Resets the statistics and clears to the horizon colour. Render begins with it too, so the counts
// cover one frame.
void Renderer::RenderEmpty(int width, int height) {
  stats_ = {};
  const Color c = RenderSettings::skybox.horizon;
  glViewport(0, 0, width, height);
  glClearColor(c.r, c.g, c.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Render(Scene& scene, const UiDrawList* ui, int width, int height) {
  Impl& r = *impl_;
  ++r.frame;
  RenderEmpty(width, height);
  if (!r.emptyVao) return;  // Init failed: the clear is all there is
  Camera* camera = Camera::main();
  if (camera) {
    const RenderWorld& world = scene.System<RenderWorld>();
    const Matrix4 worldToClip = camera->worldToClipMatrix();
    // The sky first, under everything, handed over at once: a software rasteriser
    // fills it while the frame's meshes are still being culled and set up, where
    // drawn after them (only where they left the far depth) it would be the last
    // work of the frame, waited for.
    r.DrawSky(*camera);
    glFlush();
    r.DrawMeshes(world, *camera, worldToClip, stats_, false);
    r.DrawMeshes(world, *camera, worldToClip, stats_, true);
    r.DrawShadowsAndParticles(scene, world, *camera, worldToClip, stats_);
  }
  if (ui) r.DrawUi(*ui, width, height, stats_);
  glBindVertexArray(0);
  if (r.frame % 600 == 0) r.EvictUnused();
  ReleaseCompiler();  // a program built late, for this frame's draws
}

int Renderer::ProgramsBuilt() { return programsBuilt; }

// Returns tightly packed RGBA with the top row first, the order image files use. It reads the
// framebuffer bound for reading, so call it after Render and before its contents are given up.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows run bottom to top.
  std::vector<uint8_t> out(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  // Row y of the result comes from row height - 1 - y: with three rows, the first output row is
  // GL's row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride, out.data() + y * stride);
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the window is opaque
  return out;
}

}  // namespace fl
