// Chunky figures (big head, short legs) for enemies and bosses, built in figure
// units (about 1.2 tall) under a "body" child that scales them to the object.
#pragma once

#include "content/level/LevelShapes.h"

namespace fl {

struct FigureColors {
  Color skin = Palette::skin;
  Color shirt = Palette::blue;
  Color pants = Palette::black;
  Color eyes = Palette::black;
};

// The parts every figure shares; returns the named joints the accessories hang on.
struct Figure {
  GameObject* body = nullptr;       // scaled root of the model
  GameObject* hips = nullptr;       // ragdoll root bone
  GameObject* head = nullptr;
  GameObject* handRight = nullptr;  // what a figure holds or throws sits here
  GameObject* handLeft = nullptr;
};

// `modelScale`: object units per figure unit (0.1 for ordinary enemies, whose
// objects are scaled 30..40 so they stand a few units tall).
Figure BuildFigure(GameObject& root, float modelScale, const FigureColors& colors);

}  // namespace fl
