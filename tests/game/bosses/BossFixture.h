// A boss level in play: the whole game on a stored boss level, Play pressed, and
// the boss of a test's choosing built on the track (the builder's own build, with
// the chosen template). The player stands still where the track starts.
#pragma once

#include <string>

#include "game/GameInPlayFixture.h"
#include "game/bosses/Boss.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Scene.h"

namespace fl {

class BossFixture : public GameInPlayFixture {
 public:
  void SetUp() override {}  // each test starts the level it needs

  // Level `level` with the boss `kind` built on it, before the boss's first frame.
  template <class T = Boss>
  T* StartBoss(const std::string& kind, int level = 5) {
    PlayerPrefs::SetInt("level", level);
    StartPlaying();
    CreateaMaps* maps = CreateaMaps::ins;
    for (size_t i = 0; i < maps->listPrefabsBoss.size(); ++i)
      if (maps->listPrefabsBoss[i]->name == kind) maps->idBoss = static_cast<int>(i);
    maps->Onstart();
    gc = GameController::ins;
    gc->gs = GameStage::Play;
    auto* boss = dynamic_cast<T*>(maps->listBoss.at(0));
    EXPECT_NE(boss, nullptr) << kind;
    sink.Clear();
    return boss;
  }

  // An accepted or locked hit, as a hit zone starts it.
  void Hit(Boss& b) { b.StartCoroutine(b.TakeDame(2)); }
  // `n` hits 0.6 s apart: each one outside the last one's lock.
  void Hits(Boss& b, int n) {
    for (int i = 0; i < n; ++i) {
      Hit(b);
      Run(0.6f);
    }
  }
  int Records(const std::string& kind) const { return static_cast<int>(sink.RecordsOf(kind).size()); }
  // The shots `by` fired (the minions shoot too).
  int ShotsBy(const std::string& by) const {
    int n = 0;
    for (const auto& r : sink.RecordsOf("shot")) n += r.fields.value("by", std::string()) == by;
    return n;
  }
  float PlayerZ() const { return player->transform->position().z; }
  // Where the boss is now, relative to the player.
  float Ahead(const Boss& b) const { return b.transform->position().z - PlayerZ(); }
  void PlaceAhead(Boss& b, float dz, float x = 0) {
    const Vector3 p = player->transform->position();
    b.transform->SetPosition({x, p.y, p.z + dz});
  }

  GameController* gc = nullptr;
};

}  // namespace fl
