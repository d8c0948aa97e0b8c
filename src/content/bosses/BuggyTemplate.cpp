// The clown's buggy (see BossTemplates.h): a whole form (the clown driving a
// yellow kart) and a split form (the same clown and kart as pieces hanging in the
// air), each with its own animator and hit zones; no ragdoll.
#include <cmath>
#include <functional>
#include <vector>

#include "content/Layers.h"
#include "content/bosses/BossFigure.h"
#include "content/bosses/BossTemplates.h"
#include "content/level/LevelShapes.h"
#include "game/bosses/Boss_Buggy.h"
#include "game/enemies/HitEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HitFlash.h"
#include "platform/render/MeshRenderer.h"

namespace fl {

namespace {

using P = PrimitiveType;
constexpr float modelScale = BossFigureBuilder::modelScale;
constexpr float bossHealth = 30;        // the builder sets the real value by tier
constexpr float flyMass = 40;           // kg: the death throw of 90..149 sends it off at 2..4 units a second
constexpr float rumbleSeconds = 0.25f;  // the engine's shudder
constexpr float moveSeconds = 0.6f;
constexpr float attackSeconds = 0.8f;
constexpr float splitSeconds = 0.4f;    // the pieces fly apart, then hover
constexpr float rejoinSeconds = 0.33f;  // the rejoin's length
constexpr float tauntSeconds = 1.0f;

const Color face = Palette::white, nose = Palette::red, hair = Color::Hex(0x2ec4ff), suit = Color::Hex(0xff5fa2),
            suit2 = Palette::yellow, kart = Color::Hex(0xffb000);

float Smooth(float x) {
  x = Mathf::Clamp01(x);
  return x * x * (3 - 2 * x);
}

void Zone(GameObject& parent, const char* name, HitEnemy::BodyPart part, Vector3 at, Vector3 size) {
  GameObject* z = parent.scene().CreateGameObject(name, parent.transform);
  z->transform->localPosition = at;
  z->layer = Layers::Hittable;
  auto* box = z->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  z->AddComponent<HitEnemy>()->body = part;
}

// The clown's head: white face, red ball nose, a wide red grin, tufts of blue hair
// and a tiny hat.
GameObject* ClownHead(GameObject& parent, Vector3 at) {
  GameObject* head = AddMarker(parent, "head", at);
  AddPart(*head, "face", P::Sphere, {0, 0, 0}, {0.5f, 0.5f, 0.46f}, face);
  AddPart(*head, "nose", P::Sphere, {0, 0, 0.26f}, {0.15f, 0.15f, 0.15f}, nose);
  AddPart(*head, "grin", P::Cube, {0, -0.12f, 0.21f}, {0.28f, 0.05f, 0.04f}, nose);
  for (float x : {-0.1f, 0.1f}) {
    AddPart(*head, "eye", P::Sphere, {x, 0.08f, 0.21f}, {0.08f, 0.1f, 0.03f}, Palette::black);
    AddPart(*head, "tuft", P::Sphere, {x * 2.6f, 0.08f, -0.02f}, {0.22f, 0.26f, 0.26f}, hair);
  }
  AddPart(*head, "hatBrim", P::Cylinder, {0, 0.25f, 0}, {0.22f, 0.03f, 0.22f}, Palette::black);
  AddPart(*head, "hat", P::Cylinder, {0, 0.33f, 0}, {0.14f, 0.16f, 0.14f}, Palette::black);
  Zone(*head, "dau", HitEnemy::BodyPart::dau, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  return head;
}

GameObject* ClownTorso(GameObject& parent, Vector3 at) {
  GameObject* torso = AddMarker(parent, "torso", at);
  AddPart(*torso, "suit", P::Cube, {0, 0, 0}, {0.46f, 0.4f, 0.32f}, suit);
  for (float y : {-0.1f, 0.1f}) AddPart(*torso, "pompom", P::Sphere, {0, y, 0.17f}, {0.08f, 0.08f, 0.05f}, suit2);
  AddPart(*torso, "ruff", P::Cylinder, {0, 0.2f, 0}, {0.5f, 0.06f, 0.38f}, Palette::white);
  Zone(*torso, "than", HitEnemy::BodyPart::than, {0, 0, 0}, {0.5f, 0.44f, 0.4f});
  return torso;
}

GameObject* Glove(GameObject& parent, const char* name, Vector3 at) {
  GameObject* g = AddMarker(parent, name, at);
  AddPart(*g, "glove", P::Sphere, {0, 0, 0}, {0.16f, 0.16f, 0.16f}, Palette::white);
  return g;
}

void Wheels(GameObject& parent, std::vector<Transform*>& out) {
  for (float x : {-0.42f, 0.42f})
    for (float z : {-0.42f, 0.42f}) {
      GameObject* w = AddMarker(parent, "wheel", {x, 0.16f, z});
      AddPart(*w, "tyre", P::Cylinder, {0, 0, 0}, {0.32f, 0.14f, 0.32f}, Palette::black, {0, 0, 90});
      AddPart(*w, "hub", P::Cube, {x > 0 ? 0.075f : -0.075f, 0, 0}, {0.02f, 0.12f, 0.04f}, Palette::steel);
      out.push_back(w->transform);
    }
}

// One animator state per name, from a pose function of the state's progress (0..1)
// and the seconds in it.
using PoseFn = std::function<void(float p, float t)>;
void State(Animator& a, const char* name, float seconds, bool loop, PoseFn pose) {
  a.AddState({name, seconds, loop, loop ? "" : "move", [pose, seconds](Animator& an, float t) {
                pose(Mathf::Clamp01(t / seconds), an.stateTime());
              }});
}

struct Piece {
  Transform* t;
  Vector3 home;   // where it sits in the whole buggy
  Vector3 apart;  // where it hangs in the split
};

void BuildWhole(GameObject& form, Boss_Buggy& boss, Animator*& out) {
  GameObject* body = AddMarker(form, "body", {0, 0, 0});
  body->transform->localScale = Vector3(modelScale);
  boss.body = body->transform;
  GameObject* chassis = AddMarker(*body, "kart", {0, 0, 0});
  AddPart(*chassis, "tub", P::Cube, {0, 0.3f, 0}, {0.8f, 0.26f, 1.2f}, kart);
  AddPart(*chassis, "nose", P::Cube, {0, 0.24f, 0.66f}, {0.6f, 0.16f, 0.2f}, nose);
  AddPart(*chassis, "stripe", P::Cube, {0, 0.44f, 0}, {0.82f, 0.04f, 1.22f}, Palette::white);
  AddPart(*chassis, "wheelPost", P::Cylinder, {0, 0.5f, 0.3f}, {0.04f, 0.24f, 0.04f}, Palette::black, {-30, 0, 0});
  AddPart(*chassis, "steering", P::Cylinder, {0, 0.62f, 0.24f}, {0.24f, 0.03f, 0.24f}, Palette::black, {-60, 0, 0});
  AddPart(*chassis, "flag", P::Cone, {-0.35f, 0.9f, -0.5f}, {0.06f, 0.5f, 0.06f}, Palette::black);
  AddPart(*chassis, "pennant", P::Cube, {-0.28f, 1.05f, -0.5f}, {0.14f, 0.1f, 0.02f}, suit);
  std::vector<Transform*> wheels;
  Wheels(*chassis, wheels);
  GameObject* torso = ClownTorso(*body, {0, 0.66f, -0.1f});
  GameObject* head = ClownHead(*body, {0, 1.1f, -0.08f});
  GameObject* gloveL = Glove(*body, "gloveL", {-0.14f, 0.62f, 0.22f});
  GameObject* gloveR = Glove(*body, "gloveR", {0.14f, 0.62f, 0.22f});
  auto* shadow = body->AddComponent<BlobShadow>();
  shadow->radius = 3.6f;
  shadow->fadeHeight = 14;

  auto* a = form.AddComponent<Animator>();
  Transform *tb = body->transform, *tt = torso->transform, *th = head->transform, *gl = gloveL->transform,
            *gr = gloveR->transform;
  const Vector3 t0 = tt->localPosition, h0 = th->localPosition, l0 = gl->localPosition, r0 = gr->localPosition;
  auto rest = [=](float t) {
    tb->localRotation = Quat::identity;
    tt->localPosition = t0;
    th->localPosition = h0 + Vector3(0, 0.02f * std::sin(t * 9), 0);
    th->localRotation = Quat::identity;
    gl->localPosition = l0;
    gr->localPosition = r0;
    for (Transform* w : wheels) w->localRotation = Quat::Euler(t * 720, 0, 0);
  };
  State(*a, "move", moveSeconds, true, [=](float, float t) { rest(t); });
  // A lunge: the kart rears back, then the clown throws both gloves forward.
  State(*a, "attack", attackSeconds, false, [=](float p, float t) {
    rest(t);
    const float rear = Smooth(p / 0.4f) * (1 - Smooth((p - 0.4f) / 0.2f));
    const float jab = Smooth((p - 0.45f) / 0.15f) * (1 - Smooth((p - 0.8f) / 0.2f));
    tb->localRotation = Quat::Euler(-15 * rear + 10 * jab, 0, 0);
    gl->localPosition = l0 + Vector3(0, 0.2f * jab, 0.6f * jab);
    gr->localPosition = r0 + Vector3(0, 0.2f * jab, 0.6f * jab);
  });
  // The taunt: the head pops up on a spring and spins, the gloves wave.
  State(*a, "regroup2", tauntSeconds, false, [=](float p, float t) {
    rest(t);
    const float e = Smooth(p / 0.2f) * (1 - Smooth((p - 0.75f) / 0.25f));
    th->localPosition = h0 + Vector3(0, 0.35f * e, 0);
    th->localRotation = Quat::Euler(0, 360 * Smooth(p), 0);
    gl->localPosition = l0 + Vector3(-0.2f * e, 0.45f * e + 0.1f * std::sin(t * 20) * e, 0);
    gr->localPosition = r0 + Vector3(0.2f * e, 0.45f * e - 0.1f * std::sin(t * 20) * e, 0);
  });
  // The whole form only shows before a split and after a rejoin: a short shudder.
  State(*a, "segment", splitSeconds, false, [=](float p, float t) {
    rest(t);
    tb->localRotation = Quat::Euler(0, 0, 6 * std::sin(p * 30));
  });
  State(*a, "regroup1", rejoinSeconds, false, [=](float p, float t) {
    rest(t);
    tb->localRotation = Quat::Euler(0, 0, 6 * std::sin(p * 30) * (1 - p));
  });
  a->Play("move");
  out = a;
}

void BuildSplit(GameObject& form, Boss_Buggy& boss, Animator*& out) {
  GameObject* body = AddMarker(form, "body", {0, 0, 0});
  body->transform->localScale = Vector3(modelScale);
  boss.body2 = body->transform;
  std::vector<Piece> pieces;
  auto piece = [&](GameObject* g, Vector3 apart) {
    pieces.push_back({g->transform, g->transform->localPosition, apart});
  };
  // The kart in two halves, the clown in four pieces, each flying its own way.
  GameObject* front = AddMarker(*body, "kartFront", {0, 0.3f, 0.3f});
  AddPart(*front, "tub", P::Cube, {0, 0, 0}, {0.8f, 0.26f, 0.6f}, kart);
  AddPart(*front, "nose", P::Cube, {0, -0.06f, 0.36f}, {0.6f, 0.16f, 0.2f}, nose);
  GameObject* back = AddMarker(*body, "kartBack", {0, 0.3f, -0.3f});
  AddPart(*back, "tub", P::Cube, {0, 0, 0}, {0.8f, 0.26f, 0.6f}, kart);
  AddPart(*back, "stripe", P::Cube, {0, 0.14f, 0}, {0.82f, 0.04f, 0.62f}, Palette::white);
  std::vector<Transform*> wheels;
  Wheels(*front, wheels);
  piece(front, {0.55f, 0.35f, 0.25f});
  piece(back, {-0.55f, 0.25f, -0.3f});
  piece(ClownTorso(*body, {0, 0.66f, -0.1f}), {0, 0.95f, 0.05f});
  piece(ClownHead(*body, {0, 1.1f, -0.08f}), {0, 1.75f, 0.1f});
  piece(Glove(*body, "gloveL", {-0.14f, 0.62f, 0.22f}), {-0.75f, 1.2f, 0.3f});
  piece(Glove(*body, "gloveR", {0.14f, 0.62f, 0.22f}), {0.75f, 1.2f, 0.3f});

  auto* a = form.AddComponent<Animator>();
  // `k` 0 = together, 1 = apart; the pieces turn as they fly and bob while apart.
  auto place = [pieces](float k, float t) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& pc = pieces[i];
      const float bob = 0.04f * k * std::sin(t * 5 + static_cast<float>(i));
      pc.t->localPosition = pc.home + k * (pc.apart - pc.home) + Vector3(0, bob, 0);
      pc.t->localRotation = Quat::Euler(25 * k * std::sin(t * 3 + static_cast<float>(i)), 40 * k * static_cast<float>(i), 0);
    }
  };
  State(*a, "segment", splitSeconds, false, [=](float p, float t) { place(Smooth(p), t); });
  State(*a, "move", moveSeconds, true, [=](float, float t) { place(1, t); });
  State(*a, "regroup1", rejoinSeconds, false, [=](float p, float t) { place(1 - Smooth(p), t); });
  // The pieces jab at the player, or whirl round in the taunt.
  State(*a, "attack", attackSeconds, false, [=](float p, float t) {
    place(1, t);
    const float jab = Smooth((p - 0.3f) / 0.2f) * (1 - Smooth((p - 0.7f) / 0.3f));
    for (const Piece& pc : pieces) pc.t->localPosition += Vector3(0, 0, 0.5f * jab);
  });
  State(*a, "regroup2", tauntSeconds, false, [=](float p, float t) {
    place(1, t);
    for (const Piece& pc : pieces) pc.t->localRotation = pc.t->localRotation * Quat::Euler(0, 360 * p, 0);
  });
  a->Play("segment");
  out = a;
}

}  // namespace

void BuildBuggy(GameObject& root, const Template* shot) {
  root.tag = "Enemy";
  root.layer = Layers::EnemyBody;
  auto* boss = root.AddComponent<Boss_Buggy>();
  boss->baseHealt = boss->Healt = bossHealth;
  boss->bullet = shot;
  boss->timeAct = 0;  // its one taunt may come on the first hit
  auto* box = root.AddComponent<BoxCollider>();
  box->center = Vector3(0, 0.65f, 0) * modelScale;
  box->size = Vector3(0.9f, 1.3f, 1.0f) * modelScale;
  boss->mainCol = box;
  auto* rb = root.AddComponent<Rigidbody>();
  rb->isKinematic = true;  // tweens drive it; its fall lets it fly free
  rb->useGravity = false;
  rb->mass = flyMass;

  // Both forms ride on one shuddering engine mount, animated by the boss's own animator.
  GameObject* mount = AddMarker(root, "mount", {0, 0, 0});
  auto* own = root.AddComponent<Animator>();
  Transform* m = mount->transform;
  own->AddState({"idle", rumbleSeconds, true, "", [m](Animator&, float t) {
                   m->localPosition = Vector3(0, 0.004f * std::abs(std::sin(t / rumbleSeconds * Mathf::PI)), 0);
                 }});
  own->Play("idle");

  GameObject* whole = AddMarker(*mount, "buggy1", {0, 0, 0});
  GameObject* split = AddMarker(*mount, "buggy2", {0, 0, 0});
  BuildWhole(*whole, *boss, boss->b1);
  BuildSplit(*split, *boss, boss->b2);
  boss->buggy1 = whole;
  boss->buggy2 = split;
  boss->anim = boss->b1;

  // Muzzles on the gloves and the kart's nose, minion points fanned out in front.
  Transform* body = boss->body;
  boss->listBullet = {body->Find("gloveL"), body->Find("gloveR"), body->Find("kart/nose"), body->Find("head")};
  for (const Vector3& p : {Vector3(0.1f, 0, 0.16f), Vector3(-0.1f, 0, 0.16f), Vector3(0.2f, 0, 0.1f),
                           Vector3(-0.2f, 0, 0.1f)})
    boss->listPosEnemy2.push_back(AddMarker(root, "minionPoint", p)->transform);
  boss->GatherParts();
  root.AddComponent<HitFlash>()->Prepare();  // a landed punch shows on the buggy, whole or split
  split->SetActive(false);
}

}  // namespace fl
