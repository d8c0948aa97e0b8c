// The autoplay bot (see Autoplay.h): what threatens the character, when a person
// would have reacted to it, where it is on screen, and the press and release there.
#include "content/autoplay/Autoplay.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <functional>

#include "content/Layers.h"
#include "content/level/LevelTuning.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HitEnemy.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupManager.h"
#include "game/screens/PopupHome.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/screens/Chest.h"
#include "game/screens/PopupChest.h"
#include "game/screens/Item.h"
#include "game/screens/PopupShop.h"
#include "game/player/Hand.h"
#include "game/flow/GameManager.h"
#include "game/traps/Trap.h"
#include "game/traps/Trap_SandStom.h"
#include "platform/core/Log.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace fl {

namespace {

std::string Simplified(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.rfind("btn_", 0) == 0) return name.substr(4);
  if (name.rfind("btn", 0) == 0) return name.substr(3);
  return name;
}

// The point to aim at on an object: the centre of its first live collider on the
// layer the tap ray sees, else of any live collider, else its position.
Vector3 AimPoint(const GameObject& o) {
  Collider* any = nullptr;
  Scratch<Collider*> colliders;
  o.GetComponentsInChildren(false, *colliders);
  for (Collider* c : *colliders) {
    if (!c->enabled()) continue;
    if (c->gameObject->layer == Layers::Hittable) return c->bounds().center;
    if (!any) any = c;
  }
  return any ? any->bounds().center : o.transform->position();
}

bool Alive(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroyed(); }

// A shot still in flight toward the player: a live collider on the layer fists meet.
// A barrel left in the hand of a thrower knocked out mid-throw hangs there unthrown.
bool InFlight(const GameObject& o) {
  Scratch<Collider*> colliders;
  o.GetComponentsInChildren(false, *colliders);
  for (Collider* c : *colliders)
    if (c->enabled() && c->gameObject->layer == Layers::Hittable) return true;
  return false;
}

}  // namespace

float Autoplay::ReactionFor(const void* key, float now) {
  auto it = std::lower_bound(readyAt_.begin(), readyAt_.end(), key,
                             [](const std::pair<const void*, float>& e, const void* k) { return std::less<>{}(e.first, k); });
  if (it == readyAt_.end() || it->first != key) it = readyAt_.insert(it, {key, now + rng_.Range(reactionMin, reactionMax)});
  return it->second;
}

Autoplay::Seen& Autoplay::SeenFor(const Button* b, Seen fresh) {
  for (auto& [button, seen] : buttonSeen_)
    if (button == b) return seen;
  return buttonSeen_.emplace_back(b, fresh).second;
}

Autoplay::Seen& Autoplay::SeenFor(const Button* b) { return SeenFor(b, Seen{}); }

const Autoplay::Seen* Autoplay::FindSeen(const Button* b) const {
  for (const auto& [button, seen] : buttonSeen_)
    if (button == b) return &seen;
  return nullptr;
}

const std::vector<Autoplay::Threat>& Autoplay::Threats() {
  std::vector<Threat>& out = threats_;
  out.clear();
  GameController* gc = GameController::ins;
  Player* player = gc ? gc->player : nullptr;
  if (!player) return out;
  const Vector3 me = player->transform->position();
  const float reach = player->rangeAttack;
  auto consider = [&](const GameObject* o, const void* key, const char* kind, float ahead) {
    if (!Alive(o)) return;
    const Vector3 p = AimPoint(*o);
    const float dz = p.z - me.z;
    if (dz < -behind || dz >= ahead) return;
    out.push_back({key, p, dz, kind, &o->name, static_cast<int>(out.size())});
  };
  if (CreateaMaps* maps = CreateaMaps::ins) {
    for (Enemy* e : maps->listEnemy)
      if (e && !e->isDead) {
        // Aim at a live hit zone: that is what a punch must touch.
        const GameObject* zone = nullptr;
        for (HitEnemy* z : e->layerOff)
          if (z && Alive(z->gameObject) && z->gameObject->layer == Layers::Hittable) {
            zone = z->gameObject;
            break;
          }
        consider(zone ? zone : e->gameObject, e, "enemy", reach);
      }
    for (Enemy* b : maps->listBoss)
      if (b && !b->isDead) consider(b->gameObject, b, "boss", reach);
  }
  if (ManagerPool* pools = ManagerPool::ins) {
    if (Pool* bullets = pools->bulletPool)
      for (int i = 0; i < bullets->Count(); ++i) {
        Transform* t = bullets->At(i);
        Bullet* b = t ? t->GetComponentInChildren<Bullet>() : nullptr;
        if (b && !b->isDead && InFlight(*b->gameObject)) consider(b->gameObject, b, "bullet", reach);
        // The crocodile's sand storm chases the player; a punch dissolves it.
        if (auto* storm = t ? t->GetComponent<Trap_SandStom>() : nullptr) consider(storm->gameObject, storm, "storm", reach);
      }
    if (Pool* traps = pools->trapPool)
      for (int i = 0; i < traps->Count(); ++i) {
        Transform* t = traps->At(i);
        Trap* trap = t ? t->GetComponentInChildren<Trap>() : nullptr;
        if (!trap || trap->isDead) continue;
        if (std::fabs(trap->transform->position().x - me.x) > trapLine) continue;
        consider(trap->gameObject, trap, "trap", std::min(trapAhead, reach));
      }
  }
  // Shots first (they close in fastest), then the nearest along the track; ties in
  // the order found (the found order makes the order total, so a plain sort is stable).
  std::sort(out.begin(), out.end(), [](const Threat& a, const Threat& b) {
    const bool shotA = std::string_view(a.kind) == "bullet", shotB = std::string_view(b.kind) == "bullet";
    if (shotA != shotB) return shotA;
    if (std::fabs(a.dz) != std::fabs(b.dz)) return std::fabs(a.dz) < std::fabs(b.dz);
    return a.found < b.found;
  });
  return out;
}

const Autoplay::Track* Autoplay::FindTrack(const std::vector<Track>& tracks, const void* key) {
  for (const Track& t : tracks)
    if (t.key == key) return &t;
  return nullptr;
}

void Autoplay::TrackThreats() {
  const float now = Time::time;
  std::vector<Track>& seen = seenTracks_;
  seen.clear();
  for (const Threat& t : Threats()) {
    Track track{t.key, t.point, Vec3::zero, now};
    const Track* last = FindTrack(tracks_, t.key);
    // A gap of more than a few frames is another use of a pooled object: no motion yet.
    if (last && now > last->time && now - last->time < 0.1f) track.velocity = (t.point - last->point) / (now - last->time);
    auto again = std::find_if(seen.begin(), seen.end(), [&](const Track& s) { return s.key == t.key; });
    if (again != seen.end())
      *again = track;  // the same threat found twice: the later one counts
    else
      seen.push_back(track);
  }
  tracks_.swap(seen);
}

bool Autoplay::BehindFists(const Camera& cam, Vector2 screen, float depth) const {
  GameController* gc = GameController::ins;
  Player* player = gc ? gc->player : nullptr;
  if (!player) return false;
  for (GameObject* box : {player->hitBoxTrai, player->hitBoxPhai}) {
    if (!box || !box->activeInHierarchy()) continue;
    const Vector3 centre = box->transform->position();
    const Vector3 c = cam.WorldToScreenPoint(centre);
    if (c.z <= cam.nearClipPlane || c.z >= depth) continue;  // a glove out beyond the target hides nothing
    const Vector3 edge = cam.WorldToScreenPoint(centre + cam.transform->right() * gloveRadius);
    const float radius = std::hypot(edge.x - c.x, edge.y - c.y);
    if (std::hypot(screen.x - c.x, screen.y - c.y) < radius) return true;
  }
  return false;
}

bool Autoplay::OverButton(Vector2 screen) const {
  auto* ui = gameObject->scene().FindSystem<UiSystem>();
  if (!ui) return false;
  for (Graphic* g : ui->RaycastAll(screen))
    if (g && g->gameObject->GetComponentInParent<Button>()) return true;
  return false;
}

// A person presses what they see: the button's own graphic is the topmost there.
bool Autoplay::VisibleAt(const Button* b, Vector2 screen) const {
  auto* ui = gameObject->scene().FindSystem<UiSystem>();
  if (!ui) return true;
  Graphic* top = ui->Raycast(screen);
  return top && top->gameObject->GetComponentInParent<Button>() == b;
}

const std::vector<Button*>& Autoplay::AllButtons() {
  Scene& scene = gameObject->scene();
  if (allButtonsVersion_ != scene.hierarchyVersion()) {
    allButtons_.clear();
    for (GameObject* root : scene.roots()) {
      root->GetComponentsInChildren<Button>(true, rootButtons_);
      allButtons_.insert(allButtons_.end(), rootButtons_.begin(), rootButtons_.end());
    }
    allButtonsVersion_ = scene.hierarchyVersion();
  }
  return allButtons_;
}

Button* Autoplay::WaitingButton() {
  std::vector<Button*>& shown = shownButtons_;
  shown.clear();
  for (Button* b : AllButtons())
    if (b->gameObject->activeInHierarchy() && b->IsInteractable()) shown.push_back(b);
  // Forget buttons that went away, so a screen shown again waits again.
  std::erase_if(buttonSeen_, [&shown](const std::pair<const Button*, Seen>& e) {
    return std::find(shown.begin(), shown.end(), e.first) == shown.end();
  });
  auto ready = [this](Button* b) { return Ready(b); };
  // The chest room: a closed chest while a key shows, picked as a person would, at random.
  if (PopupChest* room = PopupChest::ins; room && room->gameObject->activeInHierarchy()) {
    const bool keyLeft = std::any_of(room->keyActive.begin(), room->keyActive.end(),
                                     [](GameObject* k) { return k && k->activeInHierarchy(); });
    Scratch<Button*> closed;
    for (Chest* c : room->listChest)
      if (c && keyLeft && !(c->open && c->open->activeInHierarchy()))
        if (auto* b = c->GetComponent<Button>(); b && b->IsInteractable() && ready(b)) closed->push_back(b);
    if (!closed->empty()) return (*closed)[rng_.Range(0, static_cast<int>(closed->size()))];
    // The keys are spent: the advertisement for more comes before the way out.
    if (room->btnAds && room->btnAds->activeInHierarchy())
      if (auto* ads = room->btnAds->GetComponent<Button>(); ads && ads->IsInteractable()) {
        const Seen* seen = FindSeen(ads);
        const bool tried = seen && seen->pressedAt >= 0;
        if (ready(ads)) return ads;
        if (!tried) return nullptr;
      }
  }
  if (PopupShop* shop = PopupShop::ins; shop && shop->gameObject->activeInHierarchy()) return ShopButton(*shop);
  shopOwned_ = 0;
  wonHand_ = -1;
  // The home screen's hand button comes before Play while the balance pays a draw.
  if (GameController* gc = GameController::ins; shops && gc && DrawAffordable(gc->totalMoneyAnim))
    for (Button* b : shown)
      if (Simplified(b->gameObject->name) == "hands" && Showing(b->gameObject)) return ready(b) ? b : nullptr;
  for (const std::string& wanted : goButtons)
    for (Button* b : shown)
      if (Simplified(b->gameObject->name) == Simplified(wanted) && ready(b)) return b;
  return nullptr;
}

bool Autoplay::Ready(Button* b) {
  auto* rt = b->GetComponent<RectTransform>();
  if (!rt || !VisibleAt(b, rt->screenRect().center())) return false;
  Seen& seen = SeenFor(b, Seen{Time::time, -1});
  if (seen.pressedAt >= 0) return Time::time - seen.pressedAt >= retryDelay;
  return Time::time - seen.since >= buttonDelay;
}

Button* Autoplay::Showing(GameObject* o) const {
  Button* b = o && o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
  auto* rt = b ? b->GetComponent<RectTransform>() : nullptr;
  return b && rt && b->IsInteractable() && VisibleAt(b, rt->screenRect().center()) ? b : nullptr;
}

bool Autoplay::DrawAffordable(float balance) {
  GameManager* gm = GameManager::ins;
  if (!gm) return false;
  int owned = 0, locked = 0;
  for (const Hand* h : gm->listHandNormal)
    if (h) (h->unlock ? owned : locked) += 1;
  return locked > 0 && balance >= PopupShop::priceBase + PopupShop::priceStep * static_cast<float>(owned);
}

Button* Autoplay::ShopButton(PopupShop& shop) {
  GameManager* gm = GameManager::ins;
  GameController* gc = GameController::ins;
  if (!gm || !gc) return nullptr;
  // A hand that turned owned since the last look is the draw's: the one to wear.
  uint64_t owned = 0;
  for (size_t i = 0; i < gm->listHandNormal.size() && i < 64; ++i)
    if (gm->listHandNormal[i] && gm->listHandNormal[i]->unlock) owned |= uint64_t{1} << i;
  if (const uint64_t gained = owned & ~shopOwned_; gained && shopOwned_) wonHand_ = std::countr_zero(gained);
  shopOwned_ = owned;
  auto next = [this](Button* b) { return Ready(b) ? b : nullptr; };
  if (shop.viewBuy && shop.viewBuy->activeInHierarchy()) {
    for (Button* b : shownButtons_)
      if (Simplified(b->gameObject->name) == "claim") return next(b);
    return nullptr;
  }
  Button* back = Showing(shop.btnBack);
  if (!back) return nullptr;  // the draw is running
  if (wonHand_ >= 0 && wonHand_ < static_cast<int>(shop.listItem.size()) && shop.idSelect != wonHand_)
    if (Item* cell = shop.listItem[static_cast<size_t>(wonHand_)])
      if (Button* b = Showing(cell->gameObject)) return next(b);
  wonHand_ = -1;  // worn, or out of sight in the grid
  if (shops && shop.buyRandom && DrawAffordable(gc->totalMoneyAnim))
    if (Button* b = Showing(shop.buyRandom->gameObject)) return next(b);
  return next(back);
}

// A screen a person would see: the home screen or one of the overlays.
bool Autoplay::ScreenShown() const {
  PopupManager* pm = PopupManager::ins;
  if (!pm) return false;
  for (const Component* screen : {static_cast<const Component*>(pm->home), static_cast<const Component*>(pm->rv),
                                  static_cast<const Component*>(pm->end), static_cast<const Component*>(pm->shop),
                                  static_cast<const Component*>(pm->chest)})
    if (screen && screen->gameObject->activeInHierarchy()) return true;
  return false;
}

// Revived, the character stands until a touch off the buttons: the stage waits,
// no screen is up, and the level's revive is spent.
bool Autoplay::WaitsForResume() {
  GameController* gc = GameController::ins;
  Player* player = gc ? gc->player : nullptr;
  const bool standing =
      gc && player && gc->gs == GameStage::Wait && !gc->canRevive && !player->isDead && !ScreenShown();
  if (!standing) {
    standingSince_ = -1;
    return false;
  }
  if (standingSince_ < 0) standingSince_ = Time::time;
  return Time::time - standingSince_ >= resumeDelay;
}

Autoplay::Aim Autoplay::ChooseTarget() {
  Aim aim;
  GameController* gc = GameController::ins;
  if (!gc) return aim;
  if (gc->gs != GameStage::Play || ScreenShown()) {
    // Outside of play, or with a screen up (a touch after a revive sets Play even
    // behind one), only the screens' go-on buttons are pressed.
    if (Button* b = WaitingButton()) {
      if (auto* rt = b->GetComponent<RectTransform>()) {
        SeenFor(b).pressedAt = Time::time;
        aim = {true, rt->screenRect().center(), "button", b->gameObject->name};
      }
    } else if (WaitsForResume()) {
      // A touch on the scene, off every button, resumes the run.
      const Vector2 spot{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.55f};
      if (!OverButton(spot)) aim = {true, spot, "resume", "scene"};
    }
    return aim;
  }
  buttonSeen_.clear();
  standingSince_ = -1;
  // With the money for a draw, the level in play is left by its home button, on
  // the way to the hand shop; the level waits behind the home screen.
  if (Button* home = shops && DrawAffordable(gc->totalMoneyAnim) ? Showing(gc->btnHome) : nullptr) {
    if (homeSeen_ < 0) homeSeen_ = Time::time;
    if (Time::time - homeSeen_ >= buttonDelay)
      return {true, home->GetComponent<RectTransform>()->screenRect().center(), "button", home->gameObject->name};
  } else {
    homeSeen_ = -1;
  }
  if (style == Style::Idle) return aim;
  if (style == Style::Random) return RandomRoadPoint();
  Player* player = gc->player;
  if (!player || player->isDead) return aim;
  Camera* cam = player->main ? player->main : Camera::main();
  if (!cam || !cam->gameObject->activeInHierarchy()) return aim;
  const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
  const float now = Time::time;
  // The press lands when it is released, `holdFrames` later, and the tap's ray is
  // cast then: a moving target is met where it will be.
  const float lead = leadTargets ? (holdFrames + 1) * Time::deltaTime : 0;
  for (const Threat& t : Threats()) {
    if (now < ReactionFor(t.key, now)) continue;  // not yet noticed
    Vector3 point = t.point;
    if (const Track* track = FindTrack(tracks_, t.key)) point += track->velocity * lead;
    const Vector3 s = cam->WorldToScreenPoint(point);
    if (s.z <= cam->nearClipPlane || s.x < 0 || s.y < 0 || s.x > w || s.y > h) continue;
    const Vector2 screen{s.x, s.y};
    if (OverButton(screen)) continue;  // a press there would be the button's
    if (BehindFists(*cam, screen, s.z)) continue;  // out of sight behind a glove
    return {true, screen, t.kind, *t.name};
  }
  return aim;
}

Autoplay::Aim Autoplay::RandomRoadPoint() {
  Aim aim;
  GameController* gc = GameController::ins;
  Player* player = gc ? gc->player : nullptr;
  if (!player || player->isDead) return aim;
  Camera* cam = player->main ? player->main : Camera::main();
  if (!cam || !cam->gameObject->activeInHierarchy()) return aim;
  // Anywhere on the road from just ahead to as far as a punch reaches, as a player
  // who does not look would tap; a point that falls off screen or on a button waits.
  const Vector3 me = player->transform->position();
  const Vector3 p{rng_.Range(-LevelTuning::roadWidth / 2, LevelTuning::roadWidth / 2), 0, me.z + rng_.Range(2.0f, 60.0f)};
  const Vector3 s = cam->WorldToScreenPoint(p);
  const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
  if (s.z <= cam->nearClipPlane || s.x < 0 || s.y < 0 || s.x > w || s.y > h) return aim;
  if (OverButton({s.x, s.y})) return aim;
  return {true, {s.x, s.y}, "road", "random"};
}

void Autoplay::Press(Vector2 screen, const Aim& aim) {
  Input::QueuePointer({PointerEvent::Move, screen});
  Input::QueuePointer({PointerEvent::Down, screen});
  held_ = screen;
  releaseAt_ = Time::frameCount + holdFrames;
  lastPress_ = Time::time;
  nextGap_ = rng_.Range(0.0f, tapJitter);
  ++taps;
  if (aim.kind == "button") ++buttonTaps;
  if (Log::Tracing())
    Log::Trace("autoplay", {{"target", aim.kind}, {"name", aim.name}, {"x", screen.x}, {"y", screen.y}});
}

void Autoplay::Update() {
  GameController* gc = GameController::ins;
  if (style == Style::Good && gc && gc->gs == GameStage::Play) TrackThreats();
  if (releaseAt_ >= 0) {
    if (Time::frameCount >= releaseAt_) {
      Input::QueuePointer({PointerEvent::Up, held_});
      releaseAt_ = -1;
    }
    return;  // one press at a time, as with one finger
  }
  const float rate = style == Style::Random && gc && gc->gs == GameStage::Play ? randomTapsPerSecond : tapsPerSecond;
  if (rate > 0 && Time::time - lastPress_ < 1.0f / rate + nextGap_) return;
  const Aim aim = ChooseTarget();
  if (aim.found) Press(aim.screen, aim);
}

Autoplay* AddAutoplay(Scene& scene, uint32_t seed, Autoplay::Style style) {
  GameObject* o = scene.CreateGameObject("Autoplay");
  auto* bot = o->AddComponent<Autoplay>();
  bot->Seed(seed * 2654435761u + 17u);
  bot->style = style;
  return bot;
}

std::optional<Autoplay::Style> ParseAutoplayStyle(const std::string& name) {
  if (name == "good") return Autoplay::Style::Good;
  if (name == "idle") return Autoplay::Style::Idle;
  if (name == "random") return Autoplay::Style::Random;
  return std::nullopt;
}

}  // namespace fl
