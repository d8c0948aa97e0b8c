// The demo's UI overlay: the title and a chunky "Punch!" button that plays a
// punch sound and knocks sparks off the nearest figure.
#include "content/demo/DemoScene.h"

#include <algorithm>
#include <cctype>

#include "content/audio/SoundEffects.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fl {

namespace {
// The synthesized effect whose name says punch (or hit), else the button click.
AudioClipPtr PunchClip() {
  // Clips are tried in the order the list gives them and the first match wins, so an earlier "hit"
  // is taken before a later "punch".
  for (const AudioClipPtr& clip : SoundEffects::CreateAll()) {
    std::string name = clip->name();
    // Lower-casing makes the search ignore case: "Punch" becomes "punch". The lambda takes
    // unsigned char because tolower is undefined for negative values, which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("punch") != std::string::npos || name.find("hit") != std::string::npos) return clip;
  }
  return SoundEffects::CreateClick();
}

// The text sits on a child stretched over `parent`, so the parent's own Place call decides where
// the words appear and how much room they get.
Text* Label(Transform* parent, const std::string& name, const std::string& text, float size) {
  GameObject* o = CreateUiObject(name, parent);
  o->GetComponent<RectTransform>()->Stretch();
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  return t;
}
}  // namespace

void BuildDemoUi(Scene& scene) {
  BuildScope build(scene);
  GameObject* canvas = CreateCanvas(scene, "Demo canvas");
  GameObject* title = CreateUiObject("Title", canvas->transform);
  title->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -170}, {680, 160});
  Label(title->transform, "Title text", "FISTLINE", 120);
  GameObject* hint = CreateUiObject("Hint", canvas->transform);
  hint->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -280}, {680, 60});
  Label(hint->transform, "Hint text", "tap to punch - S changes the sky", 34);

  GameObject* button = CreateUiObject("Punch button", canvas->transform);
  button->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 190}, {420, 150});
  auto* face = button->AddComponent<Image>();
  face->color = Color::Hex(0xff7a1a);
  face->cornerRadius = 40;
  face->edgeHeight = 16;
  auto* press = button->AddComponent<Button>();
  press->pressedOffset = 12;
  Label(button->transform, "Punch label", "Punch!", 72);
  auto* audio = button->AddComponent<AudioSource>();
  // Picked once while building; every press then replays this clip without making the effects
  // again.
  AudioClipPtr clip = PunchClip();
  GameObject* sparksObject = scene.CreateGameObject("Punch sparks");
  // A fixed spot in the scene, not looked up from a figure: if the street's figures are
  // rearranged, this has to be moved by hand.
  sparksObject->transform->localPosition = {-1.4f, 1.9f, 3.2f};
  auto* sparks = sparksObject->AddComponent<ParticleSystem>();
  // No sparks until the button is pressed; the Emit call in the listener below starts each burst.
  sparks->playOnAwake = false;
  sparks->shape = ParticleSystem::Shape::Sphere;
  sparks->startSpeed = {3.0f, 6.0f};
  sparks->startLifetime = {0.4f, 0.7f};
  sparks->startSize = {0.3f, 0.5f};
  sparks->sizeOverLifetimeEnd = 0.5f;
  sparks->startColorA = Color::Hex(0xfff3b0);
  sparks->startColorB = Color::Hex(0xff9f1c);
  sparks->gravityModifier = 1.0f;
  // `audio` and `sparks` are captured as plain pointers, so both components must live as long as
  // the button can be clicked. `audio` shares the button's object, but the sparks have their own.
  press->onClick.AddListener([audio, clip, sparks] {
    audio->PlayOneShot(clip);
    sparks->Emit(40);
    Debug::Log("demo: punch");
  });
}

}  // namespace fl
