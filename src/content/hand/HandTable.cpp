// The hand table's objects, templates and pictures.
#include "content/hand/HandTable.h"

#include <string>

#include "content/hand/HandPictures.h"
#include "game/flow/GameManager.h"
#include "game/player/Hand.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fl {

// Turns each look into a scene object with a `Hand`, a template and a picture, pushing one entry
// per look to each of three lists. The look's index ties them together: it is the hand's id, the
// suffix of its name and its position in every list. FillHandLists then hands those lists to the
// manager.
HandTableContent CreateHandTable(Scene& scene) {
  HandTableContent out;
  // Created before the loop because every template made below receives this same pointer, while
  // its contents are filled in later.
  out.rest = std::make_shared<HandRest>();
  GameObject* root = scene.CreateGameObject("Hands");
  const auto& looks = HandLooks();
  for (size_t i = 0; i < looks.size(); ++i) {
    const HandLook& look = looks[i];
    const std::string name = "Hand_" + std::to_string(i);
    const Template* model = scene.templates.Find(name);
    // A template already registered under this name is reused, not added twice.
    if (!model) model = &scene.templates.Add(MakeHandTemplate(name, look, out.rest));
    auto* hand = scene.CreateGameObject(name, root->transform)->AddComponent<Hand>();
    hand->id = static_cast<int32_t>(i);
    hand->th = look.th;
    hand->cost = look.cost;
    hand->unlock = look.owned;
    hand->name = look.name;
    hand->model = model;
    out.hands.push_back(hand);
    out.data.push_back(DataHand{look.owned, 0});
    out.pictures.push_back(HandPicture(static_cast<int>(i), look));
  }
  return out;
}

void FillHandLists(GameManager& manager, const HandTableContent& table) {
  // All three lists are assigned before AddList, which sorts what they hold.
  manager.listHand = table.hands;
  manager.listDataHand = table.data;
  manager.listSpriteHand = table.pictures;
  // The designer's command that sorts the table into its two lists.
  manager.AddList();
}

}  // namespace fl
