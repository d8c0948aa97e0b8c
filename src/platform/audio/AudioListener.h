// The ear of the scene (on the camera) and the global switches game code uses:
// AudioListener::volume scales everything heard; pause stops every source where it
// is (the window pauses when it loses focus, full-screen ads pause and mute).
// The statics act on the current scene's audio.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class AudioSystem;

class AudioListener : public Component {
 public:
  ~AudioListener() override;

  static void SetVolume(float volume);  // 0..1
  static float GetVolume();
  static void SetPause(bool pause);
  static bool GetPause();

 protected:
  void OnAttached() override;       // becomes the scene's ear
  void OnBeforeDestroy() override;  // stops being it

 private:
  void Detach();
  AudioSystem* system_ = nullptr;
};

}  // namespace fl
