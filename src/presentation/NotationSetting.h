#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"
#include "services/Texts.h"

namespace sf {

/// The settings' number notation: one button that steps through Standard, Letters,
/// Scientific and Engineering ("ChangeNotation"), shows the choice in its caption
/// ("Numbers: Letters") and keeps it in the preferences beside the save, so it
/// survives a restart. A change rewrites every amount on screen at once.
///
/// Read from the preferences only in a game that keeps its progress; any other session
/// (the tests, the tools) shows the standard form.
class NotationSetting : public ComponentBase<NotationSetting>, public UiActionHandler<NotationSetting> {
 public:
  static constexpr std::string_view kTypeName = "NotationSetting";
  static constexpr std::string_view kCaptionPrefix = "Numbers: ";

  /// Set in the scene: the button, and the objects whose amounts are redrawn.
  ObjectHandle notationButton;
  ObjectHandle moneySystem;

  void ChangeNotation();
  /// Sets the notation, keeps it and redraws (what a tap does, without the stepping).
  void Choose(Notation notation);

  void Load(FieldReader& f) override;
  /// Before the save is applied, so the start-up's labels are written in the notation.
  void Created() override;
  void Start() override;
  static const UiActionTable<NotationSetting>& UiActions();

 private:
  void ShowCaption();
  void RedrawAmounts();
  bool keeps_ = false;
};

}  // namespace sf
