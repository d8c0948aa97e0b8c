// The level's scene data entry point (see LevelContent.h).
#include "content/level/Backdrop.h"
#include "game/player/Player.h"
#include "content/level/LevelContent.h"

#include "content/bosses/BossTemplates.h"
#include "content/level/DecorationTemplates.h"
#include "content/level/EffectTemplates.h"
#include "content/level/EnemyTemplates.h"
#include "content/level/LevelShapes.h"
#include "content/level/LevelTuning.h"
#include "content/level/RoadLooks.h"
#include "content/level/SegmentTemplate.h"
#include "content/level/BossHealthBar.h"
#include "content/level/TrapTemplates.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/pool/Pool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace fl {

namespace {

using namespace LevelTuning;
constexpr int keyIcons = 3;             // three keys open the chest room
constexpr int progressSortingOrder = 5; // above the play view, below the screens

GameObject* UiChild(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = CreateUiObject(name, parent);
  o->GetComponent<RectTransform>()->Place(anchor, position, size);
  return o;
}

// The bar across the top: the level number in a badge, a yellow fill in a dark
// rounded track, and the held keys in gold to the right.
UI_ProcessMoveMap* BuildProgressBar(Scene& scene, Transform* canvas) {
  if (!canvas) canvas = CreateCanvas(scene, "LevelCanvas", progressSortingOrder)->transform;
  GameObject* root = UiChild("procesMap", canvas, {0.5f, 1}, {0, -110}, {560, 70});
  auto* bar = root->AddComponent<UI_ProcessMoveMap>();

  GameObject* track = UiChild("track", root->transform, {0.5f, 0.5f}, {10, 0}, {380, 34});
  auto* trackImage = track->AddComponent<Image>();
  trackImage->color = Color{0.1f, 0.08f, 0.18f, 0.75f};
  trackImage->cornerRadius = 17;
  // In a boss fight a red bar lies under the fill: what the fill of lost health
  // leaves of it is the boss's health.
  GameObject* health = UiChild("health", track->transform, {0.5f, 0.5f}, {0, 0}, {372, 26});
  auto* healthImage = health->AddComponent<Image>();
  healthImage->color = Color::Hex(0xff3b4e);
  healthImage->cornerRadius = 13;
  healthImage->raycastTarget = false;
  health->SetActive(false);
  GameObject* fill = UiChild("fill", track->transform, {0.5f, 0.5f}, {0, 0}, {372, 26});
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = Palette::yellow;
  fillImage->cornerRadius = 13;
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->fillAmount = 0;
  bar->fill = fillImage;

  auto* boss = root->AddComponent<BossHealthBar>();
  boss->fill = fillImage;
  boss->health = health;
  boss->distanceColor = Palette::yellow;
  boss->lostColor = trackImage->color;
  boss->lostColor.a = 1;
  // The boss's name under the bar, on a dark pill so it reads over any sky.
  GameObject* plate = UiChild("bossName", root->transform, {0.5f, 0.5f}, {10, -56}, {300, 44});
  auto* plateImage = plate->AddComponent<Image>();
  plateImage->color = Color{0.1f, 0.08f, 0.18f, 0.72f};
  plateImage->cornerRadius = 22;
  plateImage->raycastTarget = false;
  GameObject* plateText = CreateUiObject("name", plate->transform);
  plateText->GetComponent<RectTransform>()->Stretch();
  auto* nameText = plateText->AddComponent<Text>();
  nameText->fontSize = 30;
  nameText->bestFit = true;
  nameText->minSize = 18;
  nameText->color = Color::Hex(0xffd0d5);
  plate->SetActive(false);
  boss->nameplate = plate;
  boss->name = nameText;
  // The name card as the fight starts, over the empty road a little below the
  // view's middle, clear of the boss on the horizon.
  GameObject* card = UiChild("bossIntro", canvas, {0.5f, 0.5f}, {0, -40}, {660, 240});
  boss->intro = card->AddComponent<CanvasGroup>();
  GameObject* caption = UiChild("caption", card->transform, {0.5f, 0.5f}, {0, 70}, {300, 64});
  auto* captionText = caption->AddComponent<Text>();
  captionText->text = "BOSS";
  captionText->fontSize = 56;
  captionText->color = Color::Hex(0xff3b4e);
  GameObject* title = UiChild("name", card->transform, {0.5f, 0.5f}, {0, -25}, {660, 130});
  title->transform->localRotation = Quat::Euler(0, 0, 3);  // tilted a little, like the other titles
  auto* titleText = title->AddComponent<Text>();
  titleText->fontSize = 100;
  titleText->bestFit = true;
  titleText->minSize = 48;
  titleText->color = Palette::white;
  titleText->effectDistance = {5, -5};
  boss->introName = titleText;
  card->SetActive(false);

  GameObject* badge = UiChild("badge", root->transform, {0, 0.5f}, {36, 0}, {70, 70});
  auto* badgeImage = badge->AddComponent<Image>();
  badgeImage->color = Palette::blue;
  badgeImage->cornerRadius = 35;
  badgeImage->edgeHeight = 6;
  GameObject* label = CreateUiObject("level", badge->transform);
  label->GetComponent<RectTransform>()->Stretch();
  label->GetComponent<RectTransform>()->anchoredPosition = {0, 2};
  auto* text = label->AddComponent<Text>();
  text->fontSize = 40;
  text->bestFit = true;
  text->minSize = 24;  // still readable at arm's length
  bar->level = text;
  // The badge is a circle for short numbers and stretches into a pill to the
  // right for long ones (over the start of the track), so digits keep their size.
  auto* fit = badge->AddComponent<ContentSizeFitter>();
  fit->text = text;
  fit->padding = 26;
  fit->minWidth = 70;
  fit->maxWidth = 190;

  for (int i = 0; i < keyIcons; ++i) {
    // A dim slot under each key, so the three keys a chest needs read as a row to fill.
    GameObject* slot = UiChild("keySlot", root->transform, {1, 0.5f}, {-150.0f + i * 34, 0}, {34, 34});
    auto* slotIcon = slot->AddComponent<Image>();
    slotIcon->sprite = UiSprites::Get("key");
    slotIcon->color = Color{0, 0, 0, 0.35f};
    slotIcon->preserveAspect = true;
    GameObject* key = UiChild("key", root->transform, {1, 0.5f}, {-150.0f + i * 34, 0}, {34, 34});
    auto* icon = key->AddComponent<Image>();
    icon->sprite = UiSprites::Get("key");
    icon->color = Palette::gold;
    icon->preserveAspect = true;
    key->SetActive(false);
    bar->keyActive.push_back(key);
  }
  root->SetActive(false);  // the home screen's Play button shows it
  return bar;
}

void Preload(Pool& pool, const std::vector<const Template*>& templates, int each) {
  for (const Template* t : templates)
    if (t) pool.Preload(*t, each);
}

}  // namespace

LevelContent CreateLevelContent(Scene& scene, Player* player, Transform* canvas) {
  const Template* segment = RegisterSegment(scene);
  const std::vector<const Template*> decos = RegisterDecorations(scene);
  const std::vector<const Template*> buildings = RegisterBuildings(scene);
  const std::vector<const Template*> enemies = RegisterEnemies(scene);
  const std::vector<const Template*> traps = RegisterTraps(scene);
  const std::vector<const Template*> bosses = RegisterBosses(scene);
  const EffectTemplates effects = RegisterEffects(scene);

  PoolManager& pools = scene.System<PoolManager>();
  LevelContent out;
  {
    BuildScope scope(scene);  // both managers wake with every field in place
    GameObject* poolObject = scene.CreateGameObject("ManagerPool");
    ManagerPool* mp = poolObject->AddComponent<ManagerPool>();
    mp->enemyPool = &pools.Get("enemy");
    mp->trapPool = &pools.Get("trap");
    mp->bulletPool = &pools.Get("bullet");
    mp->cubePool = &pools.Get("cube");
    mp->effectPool = &pools.Get("effect");
    mp->decoPool = &pools.Get("deco");
    mp->boomEffect = effects.boom;
    mp->hitEffect = effects.hit;
    mp->whiffEffect = effects.whiff;
    mp->smokeEffect = effects.smoke;
    mp->daVo = effects.stone;
    mp->phaoHoa = effects.fireworks;
    mp->key = effects.key;

    GameObject* mapsObject = scene.CreateGameObject("CreateaMaps");
    CreateaMaps* maps = mapsObject->AddComponent<CreateaMaps>();
    maps->cube = segment;
    maps->listPrefabsEnemy = enemies;
    maps->listPrefabsTrap = traps;
    maps->listPrefabsBoss = bosses;
    maps->player = player;
    maps->skyboxes = MakeSkies();
    maps->listDeco = decos;
    maps->listDecoBuilding = buildings;
    for (const RoadLook& look : RoadLooks()) {
      maps->cubeMesh.push_back(look.mesh);
      maps->cubeMat.push_back(look.material);
    }
    UI_ProcessMoveMap* bar = BuildProgressBar(scene, canvas);
    maps->procesMap = bar->gameObject;
    out = {maps, mp, bar};
  }

  if (player) CreateBackdrop(scene, player->transform, buildings);

  Preload(*out.pools->cubePool, {segment}, cubePreload);
  Preload(*out.pools->enemyPool, enemies, enemyPerKindPreload);
  Preload(*out.pools->enemyPool, bosses, 1);  // one boss per boss level
  // Only what the track places: trap entries 1..count-5 and small decorations 8..12.
  Preload(*out.pools->trapPool, {traps.begin() + 1, traps.end() - 4}, trapPerKindPreload);
  Preload(*out.pools->decoPool, {decos.begin() + 8, decos.begin() + 13}, decoPerKindPreload);
  Preload(*out.pools->decoPool, buildings, buildingPerKindPreload);
  Preload(*out.pools->effectPool, {effects.boom, effects.hit, effects.whiff, effects.smoke, effects.stone, effects.fireworks, effects.key},
          effectPerKindPreload);
  return out;
}

}  // namespace fl
