// The game-flow controller: the stage, the balance with its running counter, the
// keys, the play timers; what a win pays and which screen follows it; the next
// level, the restart and the return home. One instance, reached through `ins`.
#pragma once

#include <cstdint>
#include <string>

#include "game/flow/GameStage.h"
#include "platform/scene/GameObject.h"

namespace fl {

class CreateaMaps;
class Player;
class Text;

class GameController : public Behaviour {
 public:
  static inline GameController* ins = nullptr;

  CreateaMaps* cm = nullptr;        // the level builder; scene data
  Player* player = nullptr;         // the player; scene data
  float timePlay = 0;               // seconds: the boss's approach time left; falls while playing
  float timePlayPerLevel = 0;       // seconds spent in Play since play last started from home
  float money = 0;                  // the latest balance change: speed and direction of the counter
  float totalMoney = 0;             // what the money counter shows
  float totalMoneyAnim = 0;         // the balance itself, stored under "Money"; read within 0 .. maxMoney
  GameStageField gs;                // Pause until the screen manager's first Home sets Wait
  Transform* posStart = nullptr;    // where BackHome puts the player; scene data
  Text* txtMoney = nullptr;         // the money counter; scene data
  int32_t countKey = 0;             // keys held, stored under "key"; read within 0 .. a chest visit's three
  GameObject* btnHome = nullptr;    // the in-play home button; scene data
  bool canRevive = false;           // the level's one revive is still available
  bool waitResume = false;          // a revive was earned and the touch that resumes play is still to come
  GameObject* cam = nullptr;        // the play camera object, shown while a level runs; scene data
  GameObject* addMoney = nullptr;   // carries the label of the latest change, shown 1.5 s; scene data

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void NextLevel();
  void RestartLevel();
  void Win();
  void BackHome();
  void UpdateMoney(float value);
  void OnClick();
  void SaveKey();
  void LoadKey();
  void LoadMoney();
  void AnimAddMoney();
  void DelayAddMoney();

  // A "runStart" trace record: how the run began (play, next, restart, resume).
  void TraceRunStart(const char* how);

  // The largest balance: 2^24, up to which a float holds every whole amount (a
  // 10,000-level run ends near 790,000), so the counters' whole numbers stay exact.
  static constexpr float maxMoney = 16777216;

  // The float's shortest decimal form, as the counters print it ("50", "-120", "12.5").
  static std::string FloatText(float value);

 private:
  void StartLevelRun(const char* how);
  // Gives back every armed enemy and trap within reach of the player: after a revive
  // the run goes on where it died, and what had closed in there would kill it again
  // before a tap could.
  void ClearAroundPlayer();  // the shared steps of NextLevel and RestartLevel
};

}  // namespace fl
