// The demo scenes of the window program: the lit low-poly street with walking
// figures (the default until the game starts itself), the test picture the
// screenshot test checks, and the crowded scene the frame-rate measurement draws.
#pragma once

#include "platform/core/Math.h"

namespace fl {

class GameObject;
class Scene;
class Transform;
struct UiDrawList;

// A chunky jointed figure standing at `position` facing -z (towards the camera
// of the demo), built from shared primitives: hips, torso, head with eyes and a
// hat, arms and legs on pivots that a DemoWalker swings.
GameObject* BuildDemoFigure(Scene& scene, Vector3 position, Color shirt, Color trousers, Color skin,
                            Transform* parent = nullptr);

// The demo street: camera, sun, sky, road, buildings, figures, a fountain of
// sparks; the "S" key steps through the skies.
void BuildDemoScene(Scene& scene);

// The demo's UI overlay: the title, a hint and a "Punch!" button that plays a
// punch sound and throws sparks.
void BuildDemoUi(Scene& scene);

// The test picture, the same every run: the noon sky seen level (horizon at
// mid-height), an unlit pure red cube straight ahead covering the centre, a lit
// green cube to its left, and in `ui` a magenta square at pixels (20..100, 20..100)
// and a yellow quad clipped to (200..240, 20..60).
void BuildTestScene(Scene& scene, UiDrawList& ui);

// The measured scene: 300 boxes, 30 walking figures and 10 looping particle systems.
void BuildBenchScene(Scene& scene);

}  // namespace fl
