// A money label that counts up: whenever the game writes a new amount into the
// label, it runs from the amount shown to the new one in a little over half a
// second, and starts from 0 each time its screen opens.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace fl {

class CountUp : public Behaviour {
 public:
  Text* label = nullptr;     // the label the game writes its amount into
  float duration = 0.6f;     // seconds to run from one amount to the next

  void OnEnable() override {
    shown_ = 0;
    written_.clear();
  }
  void Update() override {
    if (!label) return;
    if (label->text != written_) {
      // The game wrote a new amount: count toward it from what shows now.
      float value = 0;
      const std::string& s = label->text;
      auto result = std::from_chars(s.data(), s.data() + s.size(), value);
      if (result.ec != std::errc()) return;  // not a number: leave it as it is
      from_ = shown_;
      target_ = value;
      targetText_ = s;
      elapsed_ = 0;
    } else if (shown_ == target_) {
      return;
    }
    elapsed_ += Time::deltaTime;
    const float k = duration > 0 ? std::fmin(1.0f, elapsed_ / duration) : 1.0f;
    shown_ = k >= 1 ? target_ : from_ + (target_ - from_) * (1 - (1 - k) * (1 - k));
    written_ = k >= 1 ? targetText_ : std::to_string(static_cast<long long>(std::trunc(shown_)));
    label->text = written_;
  }

 private:
  float shown_ = 0, from_ = 0, target_ = 0, elapsed_ = 0;
  std::string written_, targetText_;
};

}  // namespace fl
