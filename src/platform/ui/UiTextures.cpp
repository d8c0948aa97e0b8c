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
  draw_.clear();
  UiImage white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  white.linearFilter = false;
  images_.push_back(std::move(white));
  draw_.emplace_back();
}

int UiTextures::Add(UiImage image) {
  images_.push_back(std::move(image));
  draw_.emplace_back();
  return static_cast<int>(images_.size()) - 1;
}

int UiTextures::AddDeferred(int width, int height, bool linearFilter,
                            std::function<void(std::vector<uint8_t>& rgba)> draw) {
  UiImage image;
  image.width = width;
  image.height = height;
  image.linearFilter = linearFilter;
  images_.push_back(std::move(image));
  draw_.push_back(std::move(draw));
  return static_cast<int>(images_.size()) - 1;
}

const UiImage* UiTextures::Peek(int id) const {
  if (id < 0 || id >= static_cast<int>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(id)];
}

UiImage* UiTextures::Get(int id) {
  if (id < 0 || id >= static_cast<int>(images_.size())) return nullptr;
  UiImage& image = images_[static_cast<size_t>(id)];
  const auto& draw = draw_[static_cast<size_t>(id)];
  if (draw && image.rgba.empty() && image.width > 0 && image.height > 0) {
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    draw(image.rgba);
  }
  return &image;
}

void UiTextures::Release(int id) {
  if (id < 0 || id >= static_cast<int>(images_.size()) || !draw_[static_cast<size_t>(id)]) return;
  std::vector<uint8_t>().swap(images_[static_cast<size_t>(id)].rgba);
}

void UiTextures::Touch(int id) {
  if (UiImage* i = Get(id)) ++i->version;
}

}  // namespace fl
