// Developer shortcuts of the desktop build: N plays the next named sound effect
// (and logs its name), so every synthesized sound can be heard in the running game;
// during play W wins the level and K kills the player, to reach the screens that
// follow; V asks for a rewarded ad, F for an interstitial (neither with a
// placement), B shows the banner, so each ad can be seen without playing up to it.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class Scene;

class DeveloperKeys : public Behaviour {
 public:
  int nextSound = 0;  // index into NameSounds::all of the sound N plays next

  void Update() override;
};

void CreateDeveloperKeys(Scene& scene);

}  // namespace fl
