// The ordinary enemies (see EnemyKinds.h): one builder per kind.
#include "content/enemies/EnemyKinds.h"

#include "content/enemies/EnemyFigure.h"
#include "content/enemies/EnemyTuning.h"
#include "game/enemies/Enemy_Alien.h"
#include "game/enemies/Enemy_Bandit.h"
#include "game/enemies/Enemy_NemThung.h"
#include "game/enemies/Enemy_Pirate.h"
#include "game/enemies/Enemy_Viking.h"
#include "game/enemies/Enemy_VoSi.h"

namespace fl {

namespace {

using P = PrimitiveType;
using namespace EnemyTuning;
namespace F = EnemyFigureBuilder;
// Each wind-up plus followThrough is the length of the attack state, and the pose stretches with
// it. The arms finish rising at 60% of that: a gun's 0.7 + 0.3 = 1.0 s has the arm up at 0.6 s,
// the Viking's 0.44 s at about 0.26 s.
constexpr float gunWindUp = 0.7f, nemThungWindUp = 0.4f, pirateWindUp = 0.5f, vikingWindUp = 0.14f, strikeWindUp = 0.7f;
constexpr float followThrough = 0.3f;  // seconds of the attack pose after the release

// Current and base health start equal, while the first wait is set apart from the regular
// cooldown: the alien starts with 1.2 on its timer against a base of 2.0.
void Tune(Enemy& e, float health, float cooldown, float first) {
  e.baseHealt = e.Healt = health;
  e.baseTimeAtk = cooldown;
  e.timeAtk = first;
}

// The other builders follow the same order: build the bones, hang parts on them, add and fill the
// enemy component, then call Finish. Finish needs that component and ends with GatherParts, so it
// runs once the figure is complete.
void Alien(GameObject& g, const ProjectileTemplates& p) {
  // The look is filled by position: skin, shirt, pants, eyes. Swapping two colours still compiles.
  const EnemyFigure f = F::Build(g, {Color::Hex(0x8ef55a), Palette::purple, Color::Hex(0x4b2a86), Palette::black});
  // Two antennae with glowing pink tips, and big black almond eyes.
  for (float x : {-0.16f, 0.16f}) {
    // The sign of x mirrors the pair: 0.16 puts the stalk at 0.192 and its tip at 0.28, and -0.16
    // gives the same on the other side.
    AddPart(*f.head, "antenna", P::Cylinder, {x * 1.2f, 0.72f, 0}, {0.04f, 0.34f, 0.04f}, Color::Hex(0x8ef55a),
            {0, 0, x * 110});
    AddGlowPart(*f.head, "antennaTip", P::Sphere, {x * 1.75f, 0.9f, 0}, {0.12f, 0.12f, 0.12f}, Palette::neonPink,
                Color{0.6f, 0.1f, 0.4f, 1});
  }
  // Build has already made eyes at x = 0.13 with whites 0.16 across; these are 0.2 by 0.24 and
  // nearly centred on them, so they cover them.
  for (float x : {-0.14f, 0.14f})
    AddPart(*f.head, "bigEye", P::Sphere, {x, 0.33f, 0.28f}, {0.2f, 0.24f, 0.06f}, Palette::black, {0, 0, x * 150});
  // Slightly larger than the torso, 0.58 by 0.38 against 0.56 by 0.36, so 0.01 shows on each side
  // instead of the surfaces coinciding.
  AddPart(*f.spine, "belt", P::Cube, {0, 0.04f, 0}, {0.58f, 0.07f, 0.38f}, Palette::neonCyan);
  // A ray gun in the right hand, pointing forward.
  AddPart(*f.handRight, "rayGunGrip", P::Cube, {0, 0, 0}, {0.07f, 0.14f, 0.07f}, Palette::purple);
  AddGlowPart(*f.handRight, "rayGun", P::Cylinder, {0, 0.06f, 0.12f}, {0.1f, 0.3f, 0.1f}, Palette::neonCyan,
              Color{0.1f, 0.5f, 0.6f, 1});
  // A quarter turn about x lays the cylinder's long axis along z. The path repeats the bone and
  // marker names given in Build, and its result is used unchecked, so renaming one there means
  // changing it here.
  g.transform->Find("body/hips/spine/armR/handR/rayGun")->localRotation = Quat::Euler(90, 0, 0);
  auto* e = g.AddComponent<Enemy_Alien>();
  e->bullet = p.alienShot;
  e->posBullet = AddMarker(*f.handRight, "posBullet", {0, 0.06f, 0.3f})->transform;
  Tune(*e, alienHealth, alienCooldown, alienFirstCooldown);
  // With `walks` false no "move" state is added, so this figure has only "idle" and "attack".
  F::Finish(g, *e, f, AttackPose::Aim, gunWindUp + followThrough, false);
}

void Bandit(GameObject& g, const ProjectileTemplates& p) {
  const EnemyFigure f = F::Build(g, {Palette::skin, Color::Hex(0x8a5a2b), Color::Hex(0x2b2f3a), Palette::black});
  // A wide black hat and a red bandana over the mouth.
  AddPart(*f.head, "brim", P::Cylinder, {0, 0.58f, 0}, {0.95f, 0.05f, 0.95f}, Palette::black);
  AddPart(*f.head, "crown", P::Cylinder, {0, 0.7f, 0}, {0.52f, 0.24f, 0.52f}, Palette::black);
  // The band is 0.54 across and the crown 0.52, which leaves a thin ring of red in view.
  AddPart(*f.head, "hatBand", P::Cylinder, {0, 0.62f, 0}, {0.54f, 0.05f, 0.54f}, Palette::red);
  AddPart(*f.head, "bandana", P::Cube, {0, 0.14f, 0.26f}, {0.6f, 0.2f, 0.06f}, Palette::red);
  // The vest reaches z = 0.19 and the torso's front is at 0.18, so it lies just proud of the
  // shirt.
  AddPart(*f.spine, "vest", P::Cube, {0, 0.22f, 0.17f}, {0.3f, 0.4f, 0.04f}, Color::Hex(0x5c3a1a));
  // A revolver held forward.
  AddPart(*f.handRight, "gunGrip", P::Cube, {0, -0.02f, 0}, {0.08f, 0.14f, 0.08f}, Palette::woodDark);
  AddPart(*f.handRight, "gunBarrel", P::Cube, {0, 0.06f, 0.13f}, {0.07f, 0.07f, 0.26f}, Palette::steel);
  auto* e = g.AddComponent<Enemy_Bandit>();
  e->bullet = p.banditShot;
  // The barrel ends at z = 0.13 + 0.13 = 0.26, so shots start a little beyond it. As a child of
  // the hand, the marker follows the arm.
  e->posBullet = AddMarker(*f.handRight, "posBullet", {0, 0.06f, 0.3f})->transform;
  Tune(*e, banditHealth, banditCooldown, banditFirstCooldown);
  F::Finish(g, *e, f, AttackPose::Aim, gunWindUp + followThrough, false);
}

void NemThung(GameObject& g, const ProjectileTemplates& p) {
  const EnemyFigure f = F::Build(g, {Palette::skin, Palette::orange, Palette::blue, Palette::black});
  // Head and arms are children of the spine and widen with it: the shoulders move from 0.36 to
  // about 0.41 out. The poses write position and rotation but not scale, so this lasts through
  // every animation.
  f.spine->transform->localScale = Vector3(1.15f, 1, 1.1f);  // a broad-chested docker
  // A spare barrel strapped to the back and a knit cap.
  AddPart(*f.spine, "backBarrel", P::Cylinder, {0, 0.24f, -0.32f}, {0.36f, 0.46f, 0.36f}, Palette::wood);
  AddPart(*f.spine, "backHoop", P::Cylinder, {0, 0.24f, -0.32f}, {0.38f, 0.05f, 0.38f}, Palette::steel);
  AddPart(*f.head, "cap", P::Sphere, {0, 0.56f, 0}, {0.6f, 0.28f, 0.54f}, Palette::blue);
  AddPart(*f.head, "beard", P::Cube, {0, 0.06f, 0.26f}, {0.46f, 0.14f, 0.06f}, Palette::woodDark);
  auto* e = g.AddComponent<Enemy_NemThung>();
  e->bullet = p.barrel;
  // Over the head, where both raised hands hold the barrel: high enough that the
  // barrel is still in the air when it is thrown.
  e->posBullet = AddMarker(*f.spine, "posBullet", {0, 1.45f, 0.12f})->transform;
  // The minimum of 25 lies above the 20 that rangeAtk / 5 gives, so it is this bound that matters
  // for an ordinary throw.
  e->min = nemThungMin;
  e->max = nemThungMax;
  Tune(*e, nemThungHealth, nemThungCooldown, nemThungFirstCooldown);
  F::Finish(g, *e, f, AttackPose::Overhead, nemThungWindUp + followThrough, false);
}

void Pirate(GameObject& g, const ProjectileTemplates& p) {
  const EnemyFigure f = F::Build(g, {Palette::skin, Palette::white, Palette::black, Palette::black});
  // A red bandana with its knot, an eye patch, a striped shirt.
  AddPart(*f.head, "bandana", P::Cube, {0, 0.52f, 0}, {0.66f, 0.14f, 0.58f}, Palette::red);
  AddPart(*f.head, "knot", P::Sphere, {0, 0.46f, -0.31f}, {0.16f, 0.16f, 0.16f}, Palette::red);
  // Centred on the eye at x = 0.13 and larger than its white. Its front is at z = 0.315, just
  // ahead of the pupil's 0.31; moved back, the pupil would show through.
  AddPart(*f.head, "patch", P::Cube, {0.13f, 0.32f, 0.3f}, {0.19f, 0.17f, 0.03f}, Palette::black);
  AddPart(*f.head, "strap", P::Cube, {0, 0.4f, 0.28f}, {0.64f, 0.03f, 0.03f}, Palette::black, {0, 0, -18});
  // Bands 0.05 high at steps of 0.12 leave 0.07 of white shirt between them.
  for (float y : {0.08f, 0.2f, 0.32f}) AddPart(*f.spine, "stripe", P::Cube, {0, y, 0}, {0.57f, 0.05f, 0.37f}, Palette::red);
  auto* e = g.AddComponent<Enemy_Pirate>();
  e->bullet = p.pirateBarrel;
  // Over the right shoulder, where the slinging hand lifts the barrel.
  e->posBullet = AddMarker(*f.spine, "posBullet", {0.3f, 1.0f, -0.05f})->transform;
  // Unlike the docker's 25 to 30, this range contains the usual strength of 20.
  e->min = pirateMin;
  e->max = pirateMax;
  Tune(*e, pirateHealth, pirateCooldown, pirateFirstCooldown);
  F::Finish(g, *e, f, AttackPose::Sling, pirateWindUp + followThrough, false);
}

void Viking(GameObject& g, const ProjectileTemplates& p) {
  const EnemyFigure f = F::Build(g, {Palette::skin, Color::Hex(0x2f6fb5), Color::Hex(0x6b4a2b), Palette::black});
  // A horned steel helmet and a big orange beard.
  AddPart(*f.head, "helmet", P::Sphere, {0, 0.54f, 0}, {0.68f, 0.42f, 0.62f}, Palette::steel);
  // Opposite rolls of 45 degrees lean the two horns outwards.
  AddPart(*f.head, "hornL", P::Cone, {-0.33f, 0.56f, 0}, {0.13f, 0.36f, 0.13f}, Palette::white, {0, 0, 45});
  AddPart(*f.head, "hornR", P::Cone, {0.33f, 0.56f, 0}, {0.13f, 0.36f, 0.13f}, Palette::white, {0, 0, -45});
  AddPart(*f.head, "beard", P::Cube, {0, 0.04f, 0.25f}, {0.52f, 0.32f, 0.1f}, Palette::orange);
  AddPart(*f.spine, "furCollar", P::Cube, {0, 0.4f, 0}, {0.62f, 0.08f, 0.4f}, Color::Hex(0x8a6a4a));
  auto* e = g.AddComponent<Enemy_Viking>();
  e->bullet = p.cannonBall;
  // The marker and the black sphere below share one offset, so a ball starting here appears where
  // the held one is drawn. Move both together.
  e->posBullet = AddMarker(*f.handRight, "posBullet", {0, -0.02f, 0.12f})->transform;
  e->bl = AddPart(*f.handRight, "bl", P::Sphere, {0, -0.02f, 0.12f}, {0.2f, 0.2f, 0.2f}, Palette::black);
  Tune(*e, vikingHealth, vikingCooldown, vikingFirstCooldown);
  // The same pose as the pirate's but in 0.44 s instead of 0.8, a much snappier throw.
  F::Finish(g, *e, f, AttackPose::Sling, vikingWindUp + followThrough, false);
}

// The brawler throws nothing; the unnamed parameter is there so the function fits the Builder
// signature.
void VoSi(GameObject& g, const ProjectileTemplates&) {
  const EnemyFigure f = F::Build(g, {Color::Hex(0xd08a5a), Palette::red, Color::Hex(0x23304a), Palette::black});
  // Big red boxing gloves, a headband and a tank top over bare arms.
  for (GameObject* hand : {f.handLeft, f.handRight}) {
    // At 0.3 across, the glove encloses the 0.14 hand that Build put on the arm.
    AddPart(*hand, "glove", P::Sphere, {0, -0.02f, 0.02f}, {0.3f, 0.3f, 0.32f}, Palette::red);
    AddPart(*hand, "cuff", P::Cylinder, {0, 0.12f, 0}, {0.2f, 0.08f, 0.2f}, Palette::white);
  }
  AddPart(*f.head, "headband", P::Cube, {0, 0.48f, 0}, {0.64f, 0.08f, 0.56f}, Palette::white);
  AddPart(*f.spine, "tankStrapL", P::Cube, {-0.14f, 0.4f, 0}, {0.08f, 0.06f, 0.38f}, Palette::red);
  AddPart(*f.spine, "tankStrapR", P::Cube, {0.14f, 0.4f, 0}, {0.08f, 0.06f, 0.38f}, Palette::red);
  auto* e = g.AddComponent<Enemy_VoSi>();
  e->speed = voSiSpeed;
  Tune(*e, voSiHealth, voSiCooldown, voSiFirstCooldown);
  // `walks` is true here, which adds the "move" state needed for a figure that comes to the
  // player.
  F::Finish(g, *e, f, AttackPose::Haymaker, strikeWindUp + followThrough, true);
}

using Builder = void (*)(GameObject&, const ProjectileTemplates&);

// The lambda keeps its own copy of `p`, so the caller's struct may go away before the template is
// used. The returned address points into scene.templates, which must therefore keep its entries in
// place while callers hold it.
const Template* Register(Scene& scene, const char* name, Builder build, const ProjectileTemplates& p) {
  return &scene.templates.Add(Template{name, [build, p](GameObject& g) { build(g, p); }});
}

}  // namespace

// A braced list is evaluated from left to right, so the templates are registered in the same order
// as they are returned.
std::vector<const Template*> RegisterEnemyKinds(Scene& scene, const ProjectileTemplates& p) {
  return {Register(scene, "Enemy_Alien", Alien, p),   Register(scene, "Enemy_Bandit", Bandit, p),
          Register(scene, "Enemy_NemThung", NemThung, p), Register(scene, "Enemy_Pirate", Pirate, p),
          Register(scene, "Enemy_Viking", Viking, p), Register(scene, "Enemy_VoSi", VoSi, p)};
}

}  // namespace fl
