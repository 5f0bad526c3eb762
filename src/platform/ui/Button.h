#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/render/Picture.h"
#include "platform/ui/UiAction.h"

namespace sf {

/// A pressable UI control: a picture behind a caption, tinted by its state. A press
/// fires on release inside the same button; a disabled button swallows touches and
/// runs only its refused actions ("refusedActions" in scene data, none by default), so
/// a locked control can say why it does not answer.
class Button : public ComponentBase<Button> {
 public:
  static constexpr std::string_view kTypeName = "Button";
  using Listener = std::function<void()>;

  Picture picture;  ///< the background; unit-sized parts are stretched to the box
  Color color{1, 1, 1, 1};
  Color pressedColor{0.82f, 0.82f, 0.86f, 1};
  Color disabledColor{0.55f, 0.57f, 0.62f, 0.75f};
  std::string caption;
  Color captionColor = Color::White();
  float captionSize = 24;
  bool captionBold = true;

  Button();
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  /// True while a finger that went down on it is still down.
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }

  /// Adds a listener and returns its id. With an owner object the listener is skipped
  /// once that object is gone, so a component may subscribe with `this` captured.
  int AddListener(Listener listener, ObjectHandle owner = {});
  void RemoveListener(int id);
  void RemoveAllListeners();
  size_t ListenerCount() const { return listeners_.size(); }

  /// What a completed tap does: when disabled only the refused actions, else every
  /// listener in the order they subscribed, then the actions from scene data. Safe for
  /// listeners to subscribe, unsubscribe or disable the button meanwhile.
  void Click();
  int ClickCount() const { return clicks_; }
  /// Taps that ended on the button while it was disabled.
  int RefusedCount() const { return refusals_; }

  const std::vector<UiAction>& Actions() const { return actions_; }
  const std::vector<UiAction>& RefusedActions() const { return refusedActions_; }
  void Load(FieldReader& f) override;

 private:
  struct Entry {
    int id;
    Listener fn;
    ObjectHandle owner;
  };
  /// Listeners belong to the button they were added to: a clone starts with none
  /// (they capture the subscriber, not the copy).
  struct Entries : std::vector<Entry> {
    Entries() = default;
    Entries(const Entries&) : std::vector<Entry>() {}
    Entries& operator=(const Entries&) = delete;
  };
  struct Binding {
    ObjectHandle target;
    UiAction action;
  };
  static void RunBindings(const GameObject& self, const std::vector<Binding>& bindings);
  static void ReadActions(FieldReader& f, std::string_view field, std::vector<Binding>& bindings,
                          std::vector<UiAction>& actions);
  bool enabled_ = true;
  bool pressed_ = false;
  int nextId_ = 1;
  int clicks_ = 0;
  int refusals_ = 0;
  Entries listeners_;
  std::vector<UiAction> actions_;
  std::vector<Binding> bindings_;
  std::vector<UiAction> refusedActions_;
  std::vector<Binding> refusedBindings_;
};

}  // namespace sf
