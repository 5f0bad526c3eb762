#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// A trigger where a ball leaves its course: whatever enters is removed, unscored.
class CheckFail : public ComponentBase<CheckFail> {
 public:
  static constexpr std::string_view kTypeName = "CheckFail";
  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace sf
