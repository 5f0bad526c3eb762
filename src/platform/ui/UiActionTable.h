#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/ui/UiAction.h"

namespace sf {

/// Whether an action that passes the button's number runs when the data gives none.
enum class UiValue {
  Optional,  ///< runs with 0
  Required,  ///< runs only with a number; without one nothing on the target answers
};

/// One action a component answers: the name scene data calls it by and the member it
/// runs, either one without arguments (a number in the data is ignored) or one that
/// takes the button's number.
template <class Owner>
class UiActionEntry {
 public:
  UiActionEntry(std::string_view name, void (Owner::*run)()) : name_(name), run_(run) {}
  UiActionEntry(std::string_view name, void (Owner::*runWithValue)(int32_t), UiValue value = UiValue::Optional)
      : name_(name), runWithValue_(runWithValue), valueRequired_(value == UiValue::Required) {}

  std::string_view Name() const { return name_; }

  /// Runs the member on `owner`; false, running nothing, when a required number is missing.
  bool Run(Owner& owner, const UiAction& action) const {
    if (run_) {
      (owner.*run_)();
      return true;
    }
    if (valueRequired_ && !action.hasValue) return false;
    (owner.*runWithValue_)(int32_t(action.value));
    return true;
  }

 private:
  std::string_view name_;
  void (Owner::*run_)() = nullptr;
  void (Owner::*runWithValue_)(int32_t) = nullptr;
  bool valueRequired_ = false;
};

/// The actions a component answers, named once: the same table runs a tap and tells
/// the scene loader which names exist, so a button can name no action that would do
/// nothing when tapped.
template <class Owner>
class UiActionTable {
 public:
  UiActionTable(std::initializer_list<UiActionEntry<Owner>> entries) : entries_(entries) {}

  bool Declares(std::string_view name) const { return Find(name) != nullptr; }

  /// Runs the action of that name on `owner`; false when the table has no such name
  /// or the action refused (a required number missing).
  bool Dispatch(Owner& owner, const UiAction& action) const {
    const UiActionEntry<Owner>* entry = Find(action.action);
    return entry && entry->Run(owner, action);
  }

 private:
  const UiActionEntry<Owner>* Find(std::string_view name) const {
    for (const UiActionEntry<Owner>& e : entries_)
      if (e.Name() == name) return &e;
    return nullptr;
  }

  std::vector<UiActionEntry<Owner>> entries_;
};

/// Base of a component whose button actions one table declares. The owner supplies
///   static const UiActionTable<Owner>& UiActions();
/// usually a function-local static in its source file, which may name private members:
///   const UiActionTable<Tutorial>& Tutorial::UiActions() {
///     static const UiActionTable<Tutorial> table = {{"StartTutorial", &Tutorial::StartTutorial}};
///     return table;
///   }
template <class Owner>
class UiActionHandler : public UiActionReceiver {
 public:
  bool OnUiAction(const UiAction& action) final {
    return Owner::UiActions().Dispatch(static_cast<Owner&>(*this), action);
  }
  bool AnswersUiAction(std::string_view action) const final { return Owner::UiActions().Declares(action); }
};

}  // namespace sf
