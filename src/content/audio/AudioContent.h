// The game's sound, built at start-up: every named effect, the click and the
// music tracks are synthesized (there are no sound files), the text resource
// "AudioName" is published, and the AudioManager object is made with its sources.
#pragma once

namespace fl {

class GameObject;
class Scene;

// Builds the "AudioManager" object (its manager, six effect sources, the music
// source and the click source) in `scene` and returns it. Synthesizes the clips on
// the first call of the run and reuses them after.
GameObject* CreateAudioContent(Scene& scene);

}  // namespace fl
