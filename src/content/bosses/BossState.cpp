// The boss's state record (see BossState.h).
#include "content/bosses/BossState.h"

#include "game/bosses/Boss_Abomination.h"
#include "game/bosses/Boss_Buggy.h"
#include "game/bosses/Boss_Crocodile.h"
#include "game/bosses/Boss_ElderCentipede.h"
#include "game/bosses/Boss_Garou.h"
#include "game/bosses/Boss_Naraku.h"
#include "platform/scene/GameObject.h"

namespace fl {

// Takes a read-only snapshot of one boss as a JSON object. The shared fields go in first, then a
// run of separate casts adds the counters of whichever concrete class matches. A boss of none of
// these classes keeps just the shared keys, so a reader must treat the others as optional.
nlohmann::json BossStateJson(const Boss& b) {
  const Vector3 p = b.transform->position();
  // The string-keyed pairs become an object and the three floats of position an array. Both enums
  // go out as numbers, so reordering their values changes what a reader sees.
  nlohmann::json j = {{"class", ClassName(b)},
                      {"level", static_cast<int>(b.level)},
                      {"baseHealt", b.baseHealt},
                      {"Healt", b.Healt},
                      {"duration", b.duration},
                      {"position", {p.x, p.y, p.z}},
                      {"st", static_cast<int>(b.st)},
                      {"isMove", b.isMove},
                      {"endAtk", b.endAtk},
                      {"takeDame", b.takeDame},
                      {"isDead", b.isDead},
                      {"timeAct", b.timeAct},
                      {"freeMinionPoints", b.listPosEnemy.size()}};
  if (auto* k = dynamic_cast<const Boss_Abomination*>(&b)) {
    j["hpTake"] = k->hpTake;
    j["moveLeft"] = k->moveLeft;
  }
  if (auto* k = dynamic_cast<const Boss_Crocodile*>(&b)) {
    j["hpTake"] = k->hpTake;
    j["moveLeft"] = k->moveLeft;
  }
  if (auto* k = dynamic_cast<const Boss_ElderCentipede*>(&b)) {
    j["hpTake"] = k->hpTake;
    j["moveLeft"] = k->moveLeft;
  }
  if (auto* k = dynamic_cast<const Boss_Garou*>(&b)) {
    j["hpTake"] = k->hpTake;
    j["moveLeft"] = k->moveLeft;
  }
  if (auto* k = dynamic_cast<const Boss_Naraku*>(&b)) {
    j["hpTake"] = k->hpTake;
    j["hpSkill"] = k->hpSkill;
  }
  if (auto* k = dynamic_cast<const Boss_Buggy*>(&b)) {
    j["hpTake"] = k->hpTake;
    j["moveLeft"] = k->moveLeft;
    // The null test comes first, so a missing second form reports false.
    j["split"] = k->buggy2 && k->buggy2->activeSelf();
  }
  return j;
}

}  // namespace fl
