// The UI's image registry.
#include "platform/ui/UiDrawList.h"

namespace fl {

UiTextures& UiTextures::Instance() {
  static UiTextures instance;
  return instance;
}

UiTextures::UiTextures() { Reset(); }

void UiTextures::Reset() {
  ++generation_;
  images_.clear();
  UiImage white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  white.linearFilter = false;
  images_.push_back(std::move(white));
}

int UiTextures::Add(UiImage image) {
  images_.push_back(std::move(image));
  return static_cast<int>(images_.size()) - 1;
}

UiImage* UiTextures::Get(int id) {
  if (id < 0 || id >= static_cast<int>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(id)];
}

void UiTextures::Touch(int id) {
  if (UiImage* i = Get(id)) ++i->version;
}

}  // namespace fl
