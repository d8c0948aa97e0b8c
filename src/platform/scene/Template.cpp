// Template registry.
#include "platform/scene/Template.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace fl {

// Keeps templates by name, each in its own heap allocation, so a reference from Add stays valid
// while others are added; adding a name again replaces and frees the earlier template, ending
// references to it.
Template& TemplateLibrary::Add(Template t) {
  auto owned = std::make_unique<Template>(std::move(t));
  Template& ref = *owned;
  templates_[ref.name] = std::move(owned);
  return ref;
}

const Template* TemplateLibrary::Find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

const Template& TemplateLibrary::Get(const std::string& name) const {
  if (const Template* t = Find(name)) return *t;
  Log::Write(LogLevel::Error, "template not found: " + name);
  throw std::runtime_error("template not found: " + name);
}

}  // namespace fl
