// What images and texts emit: fills, fans, rounded corners, glyphs from the atlas;
// and the UI tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"
#include "platform/ui/UiTween.h"

namespace fl::test {

namespace {

float Area(const UiDrawList& list) {
  float area = 0;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
            c = list.vertices[list.indices[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

Rect VertexBounds(const UiDrawList& list) {
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const UiVertex& v : list.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Rect::MinMax(lo, hi);
}

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Rect covered;  // window pixels the fill spans, of the 200 x 200 image at (260, 540)
};
const FillCase fillCases[] = {
    {"RadialQuarterFromTheBottomClockwise", FillMethod::Radial360, 0, true, 0.25f, {260, 540, 100, 100}},
    {"RadialQuarterFromTheBottomAnticlockwise", FillMethod::Radial360, 0, false, 0.25f, {360, 540, 100, 100}},
    {"RadialQuarterFromTheTopClockwise", FillMethod::Radial360, 2, true, 0.25f, {360, 640, 100, 100}},
    {"RadialHalfFromTheRightClockwise", FillMethod::Radial360, 1, true, 0.5f, {260, 540, 200, 100}},
    {"RadialFull", FillMethod::Radial360, 0, true, 1, {260, 540, 200, 200}},
    {"HorizontalHalfFromTheLeft", FillMethod::Horizontal, 0, true, 0.5f, {260, 540, 100, 200}},
    {"HorizontalQuarterFromTheRight", FillMethod::Horizontal, 1, true, 0.25f, {410, 540, 50, 200}},
    {"VerticalThreeQuartersFromTheTop", FillMethod::Vertical, 1, true, 0.75f, {260, 590, 200, 150}},
};
class Fills : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

}  // namespace

TEST_P(Fills, CoverTheirShareOfTheImage) {
  const FillCase& c = GetParam();
  auto* image = Box("Timer", canvas->transform, {260, 540}, {200, 200})->GetComponent<Image>();
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->fillAmount = c.amount;
  ui.Step();
  const UiDrawList& list = ui.drawList();
  EXPECT_NEAR(Area(list), c.covered.width * c.covered.height, 0.5f);
  Rect b = VertexBounds(list);
  EXPECT_NEAR(b.x, c.covered.x, 0.01f);
  EXPECT_NEAR(b.y, c.covered.y, 0.01f);
  EXPECT_NEAR(b.width, c.covered.width, 0.01f);
  EXPECT_NEAR(b.height, c.covered.height, 0.01f);
  // The image shows the part of itself it covers: uvs follow positions (v runs down).
  for (const UiVertex& v : list.vertices) {
    EXPECT_NEAR(v.uv.x, (v.position.x - 260) / 200, 1e-4f);
    EXPECT_NEAR(v.uv.y, 1 - (v.position.y - 540) / 200, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Image, Fills, ::testing::ValuesIn(fillCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UiFixture, ARadialQuarterIsAQuarterFan) {
  auto* image = Box("Timer", canvas->transform, {260, 540}, {200, 200})->GetComponent<Image>();
  image->fillMethod = FillMethod::Radial360;
  image->fillAmount = 0.25f;
  ui.Step();
  const UiDrawList& list = ui.drawList();
  // One fan: every triangle starts at the centre; a quarter of the steps of a
  // full turn (the corner it passes falls on a step of a square).
  ASSERT_EQ(list.indices.size() % 3, 0u);
  EXPECT_EQ(list.indices.size() / 3, static_cast<size_t>(Image::radialSegments / 4));
  for (size_t i = 0; i < list.indices.size(); i += 3)
    EXPECT_EQ(list.vertices[list.indices[i]].position, (Vector2{360, 640}));
  image->fillAmount = 0;
  ui.Step();
  EXPECT_TRUE(ui.drawList().indices.empty());
}

TEST_F(UiFixture, RoundedCornersCutTheCornersOnly) {
  auto* image = Box("Panel", canvas->transform, {100, 100}, {300, 200})->GetComponent<Image>();
  image->cornerRadius = 40;
  ui.Step();
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, UiSprites::Get("rounded"));
  EXPECT_EQ(list.indices.size(), 9u * 6);  // nine pieces
  EXPECT_NEAR(Area(list), 300 * 200, 0.5f);
  EXPECT_EQ(VertexBounds(list), (Rect{100, 100, 300, 200}));
  // The corner pieces show the quarter circles of the image, the middle its solid centre.
  const UiImage* round = UiTextures::Instance().Get(list.commands[0].texture);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->pixels[3], 0);                                                  // outside the circle
  EXPECT_EQ(round->pixels[(static_cast<size_t>(round->height / 2) * round->width + round->width / 2) * 4 + 3], 255);
}

TEST_F(UiFixture, TextGrowsWithItsStringFromTheAtlas) {
  Font& font = Font::Default();
  ASSERT_TRUE(font.loaded());
  for (uint32_t cp : {U'A', U'z', U'0', U'!', U'é', U'€', U'★'}) EXPECT_TRUE(font.Has(cp)) << cp;
  const UiImage* atlas = UiTextures::Instance().Get(font.texture());
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->channels, 1);  // coverage only: the glyphs draw white
  ASSERT_EQ(atlas->pixels.size(), static_cast<size_t>(atlas->width) * atlas->height);
  // No taller than its glyphs reach, and every glyph inside it.
  EXPECT_EQ(atlas->height, font.atlasHeight());
  EXPECT_LT(atlas->height, font.atlasSize * 3 / 4);
  for (const auto& [cp, g] : font.glyphs()) EXPECT_LE(g.v1, 1.0f) << cp;
  const Glyph* a = font.Find('A');
  ASSERT_NE(a, nullptr);
  // The glyph's box (measured when the font loaded) holds ink in the atlas drawn
  // later, and a released atlas is drawn again the same.
  int inked = 0;
  for (int y = static_cast<int>(a->v0 * atlas->height); y < static_cast<int>(a->v1 * atlas->height); ++y)
    for (int x = static_cast<int>(a->u0 * atlas->width); x < static_cast<int>(a->u1 * atlas->width); ++x)
      inked += atlas->pixels[static_cast<size_t>(y) * atlas->width + x] > 128;
  EXPECT_GT(inked, 50);
  const std::vector<uint8_t> drawn = atlas->pixels;
  UiTextures::Instance().Release(font.texture());
  EXPECT_EQ(UiTextures::Instance().Get(font.texture())->pixels, drawn);

  GameObject* o = CreateUiObject("Label", canvas->transform);
  o->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 100});
  auto* text = o->AddComponent<Text>();
  text->fontSize = 50;
  float last = 0;
  for (const char* s : {"7", "77", "777", "LEVEL 777"}) {
    text->text = s;
    EXPECT_GT(text->preferredWidth(), last) << s;
    last = text->preferredWidth();
  }
  text->fontSize = 100;
  EXPECT_NEAR(text->preferredWidth(), 2 * last, 0.01f);
  text->fontSize = 50;

  // One face quad a visible glyph, beneath it eight outline copies.
  text->text = "GO GO";
  ui.Step();
  EXPECT_EQ(ui.drawList().vertices.size(), 4u * 4 * 9);
  EXPECT_EQ(ui.drawList().commands.back().texture, font.texture());
  text->effect = TextEffect::None;
  ui.Step();
  EXPECT_EQ(ui.drawList().vertices.size(), 4u * 4);
  // Centred in its rect.
  Rect b = VertexBounds(ui.drawList());
  EXPECT_NEAR(b.center().x, 360, 3);
  EXPECT_NEAR(b.center().y, 640, 8);
}

// Loading measures the glyph boxes without drawing: they are the ones a bake that
// draws every glyph records, bit for bit (texts lay out the same either way).
TEST_F(UiFixture, MeasuredGlyphsAreTheDrawnAtlassOwn) {
  Font& font = Font::Default();
  ASSERT_TRUE(font.loaded());
  const auto drawn = font.DrawnGlyphs(Font::defaultPath);
  ASSERT_GT(drawn.size(), 200u);
  ASSERT_EQ(font.glyphs().size(), drawn.size());
  for (const auto& [cp, g] : drawn) {
    auto it = font.glyphs().find(cp);
    ASSERT_NE(it, font.glyphs().end()) << cp;
    EXPECT_EQ(std::memcmp(&it->second, &g, sizeof g), 0) << cp;
  }
  const Glyph* a = font.Find('A');
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->advance, 20);
  EXPECT_GT(a->u1, a->u0);
}

// A font that cannot be read logs and draws nothing; an unknown icon is plain white.
TEST_F(UiFixture, MissingFontsAndIconsFailSafely) {
  MemorySink sink;
  ScopedSink scoped(sink);
  Font missing;
  EXPECT_FALSE(missing.Load("/nonexistent/Font.ttf"));
  EXPECT_EQ(missing.Find('A'), nullptr);
  GameObject* o = CreateUiObject("Label", canvas->transform);
  auto* text = o->AddComponent<Text>();
  text->font = &missing;
  text->text = "LEVEL 3";
  ui.Step();
  EXPECT_TRUE(ui.drawList().vertices.empty());
  EXPECT_EQ(UiSprites::Get("no-such-icon"), 0);
  EXPECT_EQ(sink.lines.size(), 2u);
}

// Every built-in icon is drawn: some of it opaque, its corners clear.
TEST(UiSprites, EveryBuiltInIconHasAShape) {
  for (const std::string& name : UiSprites::Names()) {
    int id = UiSprites::Get(name);
    ASSERT_GT(id, 0) << name;
    EXPECT_EQ(UiSprites::Get(name), id) << name;  // drawn once
    const UiImage* img = UiTextures::Instance().Get(id);
    ASSERT_NE(img, nullptr);
    int opaque = 0;
    for (size_t i = 3; i < img->pixels.size(); i += 4) opaque += img->pixels[i] > 200;
    EXPECT_GT(opaque, img->width * img->height / 10) << name;
    EXPECT_EQ(img->pixels[3], 0) << name;
  }
}

// Drawn images know their size at once and draw their pixels only when first
// fetched (the headless program never fetches them), then keep them until released.
TEST(UiSprites, ADrawnIconsPixelsAreDrawnWhenFirstFetched) {
  int draws = 0;
  const int id = UiSprites::Draw("test-deferred-disc", 32, [&draws](Vector2 p) {
    ++draws;
    return Color{1, 1, 1, glm::length(p) < 0.5f ? 1.0f : 0.0f};
  });
  ASSERT_GT(id, 0);
  const UiImage* peeked = UiTextures::Instance().Peek(id);
  ASSERT_NE(peeked, nullptr);
  EXPECT_EQ(peeked->width, 32);
  EXPECT_EQ(peeked->height, 32);
  EXPECT_TRUE(peeked->pixels.empty());
  EXPECT_EQ(draws, 0);
  const UiImage* img = UiTextures::Instance().Get(id);
  ASSERT_EQ(img->pixels.size(), 32u * 32u * 4u);
  EXPECT_EQ(draws, 32 * 32);
  EXPECT_EQ(img->pixels[(16 * 32 + 16) * 4 + 3], 255);  // the middle is inside the disc
  EXPECT_EQ(img->pixels[3], 0);                         // the corner is not
  const std::vector<uint8_t> first = img->pixels;
  UiTextures::Instance().Get(id);
  EXPECT_EQ(draws, 32 * 32);  // drawn once
  // Once uploaded the renderer lets the pixels go; asked again, the same are drawn.
  UiTextures::Instance().Release(id);
  EXPECT_TRUE(UiTextures::Instance().Peek(id)->pixels.empty());
  EXPECT_EQ(UiTextures::Instance().Get(id)->pixels, first);
  EXPECT_EQ(draws, 2 * 32 * 32);
}

// After the textures are reset, a drawn icon comes back at the size it was drawn at.
TEST(UiSprites, ADrawnIconKeepsItsSizeAcrossATextureReset) {
  UiSprites::Draw("test-sized-disc", 48, [](Vector2 p) { return Color{1, 1, 1, glm::length(p) < 0.5f ? 1.0f : 0.0f}; });
  UiTextures::Instance().Reset();
  const UiImage* img = UiTextures::Instance().Peek(UiSprites::Get("test-sized-disc"));
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width, 48);
  EXPECT_EQ(img->height, 48);
}

TEST_F(UiFixture, TextWrapsAndFitsItsRect) {
  GameObject* o = CreateUiObject("Label", canvas->transform);
  o->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
  auto* text = o->AddComponent<Text>();
  text->fontSize = 40;
  text->text = "PUNCH THE BANDITS BEFORE THEY SHOOT";
  text->wrap = true;
  auto lines = text->Layout(40, 300);
  ASSERT_GT(lines.size(), 1u);
  for (const auto& line : lines) {
    EXPECT_LE(line.width, 300);
    EXPECT_NE(line.codepoints.front(), U' ');  // words move down whole
  }
  text->wrap = false;
  text->bestFit = true;
  ui.Step();
  ui.drawList();  // the size used is the one it was last drawn at
  EXPECT_LT(text->fontSizeUsed(), 40);
  EXPECT_GE(text->fontSizeUsed(), text->minSize);
  text->fontSize = text->fontSizeUsed();
  EXPECT_LE(text->preferredWidth(), 300.01f);
  EXPECT_GT(text->preferredWidth(), 290);  // as large as it fits, not smaller
}

TEST_F(UiFixture, TweensMoveAnchorsAndFills) {
  GameObject* o = Box("Panel", canvas->transform, {0, 0}, {100, 100});
  auto* rt = o->GetComponent<RectTransform>();
  auto* image = o->GetComponent<Image>();
  DOAnchorPos(rt, {300, -200}, 0.5f).SetEase(Ease::Linear);
  DOFillAmount(image, 0.0f, 1.0f).SetEase(Ease::Linear);
  TweenManager& tweens = scene.System<TweenManager>();
  tweens.Update(0.25f);
  EXPECT_NEAR(rt->anchoredPosition.x, 150, 0.01f);
  EXPECT_NEAR(rt->anchoredPosition.y, -100, 0.01f);
  EXPECT_NEAR(image->fillAmount, 0.75f, 0.01f);
  EXPECT_EQ(DOKill(rt), 1);  // the position tween belongs to the rect transform
  tweens.Update(1);
  EXPECT_NEAR(rt->anchoredPosition.x, 150, 0.01f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0);
}

}  // namespace fl::test
