// The boss fight's health bar and name card (see BossHealthBar.h).
#include "content/level/BossHealthBar.h"

#include <cctype>

#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fl {

std::string BossHealthBar::DisplayName(const std::string& className) {
  std::string base = className.rfind("Boss_", 0) == 0 ? className.substr(5) : className;
  std::string out;
  for (size_t i = 0; i < base.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(base[i]);
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(base[i - 1]))) out += ' ';
    out += static_cast<char>(c == '_' ? ' ' : std::toupper(c));
  }
  return out;
}

void BossHealthBar::Update() {
  const GameController* gc = GameController::ins;
  const CreateaMaps* maps = CreateaMaps::ins;
  const Enemy* boss = maps && maps->wave == Wave::Boss && !maps->listBoss.empty() ? maps->listBoss[0] : nullptr;
  if (boss && !boss->gameObject->activeInHierarchy()) boss = nullptr;
  if (boss != shown_) ShowBoss(boss);

  // The card comes up as a fight starts: a level run begins (a revive's
  // continue has used the level's revive, and is the same fight going on).
  const bool playing = gc && gc->gs == GameStage::Play;
  if (boss && playing && !wasPlaying_ && gc->canRevive) {
    introLeft_ = introSeconds;
    if (introName) introName->text = name ? name->text : DisplayName(ClassName(*boss));
    if (Log::Tracing()) Log::Trace("bossIntro", {{"class", ClassName(*boss)}});
  }
  wasPlaying_ = playing;
  // The name is the fight's: off while a screen stands over the frozen level.
  if (nameplate && nameplate->activeSelf() != (boss && playing)) nameplate->SetActive(boss && playing);
  if (!boss || (gc && gc->gs != GameStage::Play && gc->gs != GameStage::Wait)) introLeft_ = 0;
  if (!intro) return;
  const bool show = introLeft_ > 0;
  if (intro->gameObject->activeSelf() != show) intro->gameObject->SetActive(show);
  if (!show) return;
  introLeft_ -= Time::deltaTime;
  const float shown = introSeconds - introLeft_;
  intro->alpha = Mathf::Clamp01(std::min(shown, std::max(introLeft_, 0.0f)) / introFade);
  // It lands from a little larger, as a title does.
  const float s = 1 + 0.25f * (1 - Mathf::Clamp01(shown / introFade));
  intro->transform->localScale = {s, s, 1};
}

void BossHealthBar::OnDisable() {
  introLeft_ = 0;
  if (intro) intro->gameObject->SetActive(false);
}

void BossHealthBar::ShowBoss(const Enemy* boss) {
  shown_ = boss;
  const bool fight = boss != nullptr;
  if (health) health->SetActive(fight);
  if (name && fight) name->text = DisplayName(ClassName(*boss));
  if (fill) {
    // The game sets the fill to the lost health; drawn from the right in the
    // colour of the empty track, the red left of it is what the boss has left.
    fill->color = fight ? lostColor : distanceColor;
    fill->fillOrigin = static_cast<int>(fight ? FillOrigin::Right : FillOrigin::Left);
  }
}

}  // namespace fl
