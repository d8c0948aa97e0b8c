// UI benchmarks: a busy shop screen's frame of UI work (event system, looks,
// scroll glide, the draw list of every button, icon and outlined label).
// Reports "frame_pct": the measured time as a percentage of a 1/60 s frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"
#include "platform/ui/UiSystem.h"
#include "FrameShare.h"

using namespace fl;

namespace {

// A header, a scroll list of 40 shop rows (rounded chunky button, icon, two
// labels) and a footer of three buttons: more than any screen of the game.
void BuildShop(Scene& scene) {
  GameObject* canvas = CreateCanvas(scene, "Shop");
  auto label = [](Transform* parent, const std::string& s, Vector2 pos, Vector2 size) {
    GameObject* o = CreateUiObject("Label", parent);
    o->GetComponent<RectTransform>()->Place({0, 0}, pos, size);
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = 36;
  };
  GameObject* view = CreateUiObject("View", canvas->transform);
  view->GetComponent<RectTransform>()->Place({0, 0}, {20, 200}, {680, 900});
  view->AddComponent<Image>()->color = Color::Hex(0x202040, 0.6f);
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* list = CreateUiObject("List", view->transform);
  auto* content = list->GetComponent<RectTransform>();
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  content->sizeDelta = {680, 40 * 130};
  scroll->content = content;
  for (int i = 0; i < 40; ++i) {
    GameObject* row = CreateUiObject("Row", list->transform);
    row->GetComponent<RectTransform>()->Place({0, 0}, {10, 10 + i * 130.0f}, {660, 110});
    auto* face = row->AddComponent<Image>();
    face->cornerRadius = 24;
    face->edgeHeight = 10;
    face->color = Color::Hex(0x3aa0ff);
    row->AddComponent<Button>()->pressedOffset = 10;
    GameObject* icon = CreateUiObject("Icon", row->transform);
    icon->GetComponent<RectTransform>()->Place({0, 0}, {10, 10}, {90, 90});
    icon->AddComponent<Image>()->sprite = UiSprites::Get(i % 2 ? "coin" : "hand");
    label(row->transform, "HAND " + std::to_string(i + 1), {110, 55}, {400, 50});
    label(row->transform, std::to_string((i + 1) * 250), {110, 5}, {300, 50});
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* b = CreateUiObject("Footer", canvas->transform);
    b->GetComponent<RectTransform>()->Place({0, 0}, {20 + i * 230.0f, 40}, {220, 120});
    b->AddComponent<Image>()->cornerRadius = 30;
    b->AddComponent<Button>();
    label(b->transform, "BACK", {0, 0}, {220, 120});
  }
  label(canvas->transform, "SHOP", {0, 1150}, {720, 100});
}

void BM_UiShopFrame(benchmark::State& state) {
  Input::Reset();
  Input::SetScreenSize(1080, 1920);
  Scene scene;
  BuildShop(scene);
  UiSystem& ui = scene.System<UiSystem>();
  ui.Step();
  long frame = 0;
  for (auto _ : state) {
    // A finger dragging the list up and down now and then.
    Vector2 at{540, 900 + 200 * static_cast<float>((frame / 10) % 2)};
    Input::QueuePointer({frame % 40 == 0 ? PointerEvent::Down : frame % 40 == 30 ? PointerEvent::Up : PointerEvent::Move, at});
    Input::Advance();
    ui.ProcessInput();
    ui.Step();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
    ++frame;
  }
  ReportFramePct(state);
  state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
}
BENCHMARK(BM_UiShopFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_UiShopFrame, 0.6);  // the shop screen laid out and drawn into its list: 0.1 ms

}  // namespace
