// The hand authoring commands. To descend n times is to take child 0 n times.
#include "game/player/Hand.h"

#include "game/Layers.h"
#include "game/player/AutoCreate.h"
#include "game/player/HandNormal.h"
#include "game/player/Player.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/Collider.h"

namespace fl {

namespace {

GameObject* ChildObject(GameObject* o, int index) {
  Transform* t = o ? o->transform->GetChild(index) : nullptr;
  return t ? t->gameObject : nullptr;
}

// Stops at the first missing child and returns null, which ChildObject accepts, so a shallower rig
// yields empty fields rather than a crash.
GameObject* Descend(GameObject* o, int times) {
  for (int i = 0; i < times && o; ++i) o = ChildObject(o, 0);
  return o;
}

// The arms, the boxes (child 5 below `boxDepth`) and the particle places.
void FindParts(Hand& h, int boxDepth, int particleDepth) {
  h.player = h.GetComponentInParent<Player>();
  h.tayTrai = ChildObject(h.gameObject, 0);
  h.tayPhai = ChildObject(h.gameObject, 1);
  // With a boxDepth of 4 this takes child 0 four times from the arm, then child 5 of the object
  // reached.
  h.boxTrai = ChildObject(Descend(h.tayTrai, boxDepth), 5);
  h.boxPhai = ChildObject(Descend(h.tayPhai, boxDepth), 5);
  h.posparPhai = Descend(h.tayPhai, particleDepth);
  h.posparTrai = Descend(h.tayTrai, particleDepth);
}

// The names shift here: the player's boxPhai and boxTrai receive whole arms, while its hitBox
// fields receive the trigger boxes. Player::OnStart later disables the collider it finds under
// hitBoxTrai.
void GivePlayerTheArms(Hand& h) {
  if (!h.player) return;
  h.player->boxPhai = h.tayPhai;
  h.player->boxTrai = h.tayTrai;
  h.player->hitBoxPhai = h.boxPhai;
  h.player->hitBoxTrai = h.boxTrai;
}

void ApplyBox(GameObject* box, const std::vector<Vector3>& preset) {
  if (!box) return;
  if (auto* c = box->GetComponent<BoxCollider>(); c && preset.size() >= 2) {
    c->center = preset[0];
    c->size = preset[1];
    c->isTrigger = true;
  }
  // The tag is set even when the collider is missing or the preset has fewer than two entries.
  box->tag = "NamDam";
}

// Works on the parts an earlier OnStart or OnStartNormal stored. SetTranform skips a null part or
// a preset under three entries, so one gap does not stop the rest.
void ApplyPresets(Hand& h) {
  if (!h.k) return;
  AutoCreate::SetTranform(h.tayTrai ? h.tayTrai->transform : nullptr, h.k->tayTrai);
  AutoCreate::SetTranform(h.tayPhai ? h.tayPhai->transform : nullptr, h.k->tayPhai);
  AutoCreate::SetTranform(h.boxTrai ? h.boxTrai->transform : nullptr, h.k->boxtrantrai);
  AutoCreate::SetTranform(h.boxPhai ? h.boxPhai->transform : nullptr, h.k->boxtranphai);
  ApplyBox(h.boxTrai, h.k->boxtrai);
  ApplyBox(h.boxPhai, h.k->boxphai);
}

}  // namespace

void Hand::OnStart() { FindParts(*this, 4, 9); }

void Hand::OnStartNormal() { FindParts(*this, 3, 8); }

void Hand::SetPlayer() {
  player = GetComponentInParent<Player>();
  if (!player) return;
  // FindParts does not fill parTrai and parPhai; while they are null, this clears the player's
  // particle fields.
  player->particalTrai = parTrai ? parTrai->GetComponent<ParticleSystem>() : nullptr;
  player->particalPhai = parPhai ? parPhai->GetComponent<ParticleSystem>() : nullptr;
  GivePlayerTheArms(*this);
}

// The reverse of ApplyPresets for transforms only: box centres and sizes are not captured, and
// GetTranform leaves each preset's rotation entry as it was.
void Hand::Get() {
  if (!k) return;
  if (tayTrai) AutoCreate::GetTranform(tayTrai->transform, k->tayTrai);
  if (tayPhai) AutoCreate::GetTranform(tayPhai->transform, k->tayPhai);
  if (parPhai) AutoCreate::GetTranform(parPhai->transform, k->tran);
  if (boxTrai) AutoCreate::GetTranform(boxTrai->transform, k->boxtrantrai);
  if (boxPhai) AutoCreate::GetTranform(boxPhai->transform, k->boxtranphai);
}

void Hand::CreateHand() { ApplyPresets(*this); }

void Hand::void123() {
  if (boxTrai) boxTrai->layer = Layers::Fist;
}

// Not virtual: called through a Hand pointer, the deeper Hand::OnStart runs instead and the player
// is not given the arms.
void HandNormal::OnStart() {
  OnStartNormal();
  GivePlayerTheArms(*this);
}

void HandNormal::CreateHand() { ApplyPresets(*this); }

}  // namespace fl
