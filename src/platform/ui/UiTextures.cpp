// The UI's image registry.
#include "platform/ui/UiDrawList.h"

namespace fl {

// Images and their optional draw callbacks sit in two parallel lists, and an id is the index into
// both, so whatever adds to one must add to the other. A deferred image holds only its size until
// Get draws its pixels; Release drops them and the next Get draws them again, while Peek never
// draws. Id 0 is a white pixel that Reset puts back.
UiTextures& UiTextures::Instance() {
  static UiTextures instance;
  return instance;
}

UiTextures::UiTextures() { Reset(); }

void UiTextures::Reset() {
  // Ids start over after a reset, so an old id may name another image; the count tells the two
  // apart.
  ++generation_;
  images_.clear();
  draw_.clear();
  UiImage white;
  white.width = white.height = 1;
  white.pixels = {255, 255, 255, 255};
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
                            std::function<void(std::vector<uint8_t>& pixels)> draw, int channels) {
  UiImage image;
  image.width = width;
  image.height = height;
  image.channels = channels == 1 ? 1 : 4;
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
  if (draw && image.pixels.empty() && image.width > 0 && image.height > 0) {
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * image.channels, 0);
    draw(image.pixels);
  }
  return &image;
}

void UiTextures::Release(int id) {
  // Without a callback nothing could rebuild the pixels, so such images keep theirs.
  if (id < 0 || id >= static_cast<int>(images_.size()) || !draw_[static_cast<size_t>(id)]) return;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(images_[static_cast<size_t>(id)].pixels);
}

void UiTextures::Touch(int id) {
  if (UiImage* i = Get(id)) ++i->version;
}

}  // namespace fl
