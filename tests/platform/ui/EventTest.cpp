// The event system: topmost hits, the selection rules, clicks, inactive and
// greyed-out buttons, the pressed look, and its place in the engine's frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "platform/app/Engine.h"
#include "platform/storage/DataFolder.h"

namespace fl::test {

namespace {

class Buttons : public UiFixture {
 protected:
  Buttons() {
    back = ButtonBox("Back", {100, 100}, {300, 300}, &backClicks);
    front = ButtonBox("Front", {200, 200}, {300, 300}, &frontClicks);  // later sibling: on top
    panel = Box("Panel", canvas->transform, {100, 800}, {300, 200});   // hit, but no button
  }
  Button* back = nullptr;
  Button* front = nullptr;
  GameObject* panel = nullptr;
  int backClicks = 0, frontClicks = 0;
};

const Vector2 overlap{250, 250}, backOnly{150, 150}, frontOnly{450, 450}, onPanel{200, 900}, empty{600, 1200};

}  // namespace

TEST_F(Buttons, TheTopmostElementTakesThePress) {
  EXPECT_EQ(ui.Raycast(overlap), front->GetComponent<Image>());
  EXPECT_EQ(ui.RaycastAll(overlap).size(), 2u);
  Tap(overlap);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  back->transform->SetAsLastSibling();  // now drawn last, so hit first
  Tap(overlap);
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(frontClicks, 1);

  // A canvas with a higher sorting order is on top whatever the order made.
  GameObject* overlay = CreateCanvas(scene, "Overlay", -1);
  int overlayClicks = 0;
  GameObject* o = Box("Cover", overlay->transform, {0, 0}, {720, 1280});
  o->AddComponent<Button>()->onClick.AddListener([&] { ++overlayClicks; });
  Tap(overlap);
  EXPECT_EQ(backClicks, 2);  // order -1 draws below the game canvas
  overlay->GetComponent<Canvas>()->sortingOrder = 5;
  Tap(overlap);
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(backClicks, 2);
  EXPECT_TRUE(IsPointerOverUi());
}

namespace {
struct SelectionCase {
  const char* name;
  bool selectFrontFirst;      // a tap on Front before the case
  Vector2 press, release;
  int frontClicks;            // including the tap before
  const char* selectedAfter;  // name, or "" for nothing
};
const SelectionCase selectionCases[] = {
    {"ReleaseOverThePressedButtonClicks", false, frontOnly, frontOnly, 1, "Front"},
    {"ReleaseElsewhereDoesNotClick", false, frontOnly, empty, 0, "Front"},
    {"ReleaseOverAnotherButtonDoesNotClick", false, frontOnly, backOnly, 0, "Front"},
    {"SelectionStaysAfterTheClick", true, frontOnly, frontOnly, 2, "Front"},
    {"PressOnEmptyScreenClears", true, empty, empty, 1, ""},
    {"PressOnAPanelClears", true, onPanel, onPanel, 1, ""},
    {"PressOnAnotherButtonMovesIt", true, backOnly, backOnly, 1, "Back"},
    {"PressElsewhereThenReleaseOverAButtonDoesNotClick", false, empty, frontOnly, 0, ""},
};
class Selection : public Buttons, public ::testing::WithParamInterface<SelectionCase> {};
}  // namespace

TEST_P(Selection, FollowsThePressAndRelease) {
  const SelectionCase& c = GetParam();
  if (c.selectFrontFirst) {
    Tap(frontOnly);
    ASSERT_EQ(selected(), front->gameObject);
  }
  Press(c.press);
  // The selection changes on the press already: the game reads it in that frame.
  std::string onPress = selected() ? selected()->name : "";
  Release(c.release);
  EXPECT_EQ(frontClicks, c.frontClicks);
  EXPECT_EQ(selected() ? selected()->name : "", c.selectedAfter);
  EXPECT_EQ(onPress, c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(EventSystem, Selection, ::testing::ValuesIn(selectionCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Buttons, InactiveAndGreyedOutButtonsGetNoClick) {
  front->gameObject->SetActive(false);
  Tap(overlap);  // goes through to the button beneath
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(backClicks, 1);

  front->gameObject->SetActive(true);
  Press(frontOnly);
  front->gameObject->SetActive(false);  // switched off while held
  Release(frontOnly);
  EXPECT_EQ(frontClicks, 0);

  // A greyed-out button takes no click and selects nothing, but still covers
  // the button beneath it.
  front->gameObject->SetActive(true);
  front->interactable = false;
  Tap(overlap);
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(selected(), nullptr);
  EXPECT_EQ(front->GetComponent<Image>()->tint, front->disabledColor);

  // A switched-off canvas group lets presses through to what lies below.
  front->interactable = true;
  front->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap(overlap);
  EXPECT_EQ(backClicks, 2);
}

TEST_F(Buttons, AHeldButtonDarkensAndSinks) {
  auto* face = front->GetComponent<Image>();
  face->edgeHeight = 12;
  front->pressedOffset = 12;
  Input::SetScreenSize(1080, 1920);  // 1.5 window pixels per canvas unit
  const Vector2 at = frontOnly * 1.5f;
  // Quads in drawing order: Back; Front's edge and face; Panel (four vertices each).
  auto lowestOfQuad = [&](size_t quad) {
    float lowest = 1e9f;
    for (size_t i = quad * 4; i < quad * 4 + 4; ++i) lowest = std::min(lowest, ui.drawList().vertices[i].position.y);
    return lowest;
  };
  ui.Step();
  ASSERT_EQ(ui.drawList().vertices.size(), 16u);
  EXPECT_FLOAT_EQ(lowestOfQuad(1), (200 - 12) * 1.5f);  // the darker edge below the face
  EXPECT_FLOAT_EQ(lowestOfQuad(2), 200 * 1.5f);

  Press(at);
  EXPECT_EQ(face->tint, front->pressedColor);
  ASSERT_EQ(ui.drawList().vertices.size(), 12u);  // the face sits on its edge, which is hidden
  EXPECT_FLOAT_EQ(lowestOfQuad(1), (200 - 12) * 1.5f);
  EXPECT_LT(ui.drawList().vertices[4].color.r, 1.0f);

  Release(at);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(face->tint, front->normalColor);
  ASSERT_EQ(ui.drawList().vertices.size(), 16u);
  EXPECT_FLOAT_EQ(lowestOfQuad(2), 200 * 1.5f);
}

// In the engine's frame a tap is handled before Update, so a behaviour that
// reacts to presses sees this frame's selection (a tap on a button is no punch).
TEST(EventSystemFrame, UpdateSeesTheSelectionOfThisFramesPress) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "fl_ui_event_frame";
  std::filesystem::create_directories(folder);
  DataFolder::SetCurrent(folder);
  Input::SetScreenSize(720, 1280);
  {
    Engine engine;
    GameObject* canvas = CreateCanvas(engine.scene, "Canvas");
    GameObject* o = CreateUiObject("Play", canvas->transform);
    o->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {200, 200});
    o->AddComponent<Image>();
    int clicks = 0;
    o->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    struct Puncher : Behaviour {
      int punches = 0;
      void Update() override {
        if (Input::GetMouseButtonDown() && !EventSystem::current->currentSelectedGameObject()) ++punches;
      }
    };
    auto* puncher = engine.scene.CreateGameObject("Player")->AddComponent<Puncher>();
    auto tap = [&](Vector2 at) {
      Input::QueuePointer({PointerEvent::Down, at});
      engine.Frame(1 / 60.0f);
      Input::QueuePointer({PointerEvent::Up, at});
      engine.Frame(1 / 60.0f);
    };
    tap({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(puncher->punches, 0);
    tap({600, 900});  // empty screen: the selection clears on the press
    EXPECT_EQ(puncher->punches, 1);
    EXPECT_FALSE(engine.scene.System<UiSystem>().drawList().commands.empty());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace fl::test
