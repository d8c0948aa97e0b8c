// Effect sound switch (see ParticelSound.h).
#include "game/level/ParticelSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/SettingsStore.h"

namespace fl {

void ParticelSound::OnStart() {
  if (auto* au = GetComponent<AudioSource>()) au->mute = PlayerPrefs::GetInt("sound", 1) == 0;
}

}  // namespace fl
