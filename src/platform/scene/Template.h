// Templates: named factories that build a fresh object tree with its components.
// The root gets the template's own local placement under the parent it is made in.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace fl {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;  // adds components and children to the root
  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1, 1, 1};
  bool active = true;                            // whether the root starts active
};

// The scene data's templates by name.
class TemplateLibrary {
 public:
  Template& Add(Template t);
  const Template* Find(const std::string& name) const;
  const Template& Get(const std::string& name) const;  // logs and throws when absent: a content error
  int count() const { return static_cast<int>(templates_.size()); }

 private:
  std::map<std::string, std::unique_ptr<Template>> templates_;
};

}  // namespace fl
