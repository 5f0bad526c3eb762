#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "persistence/SaveText.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"

namespace sf {

/// The settings' "Copy save" and "Paste save".
///
/// Copy puts the last save on the clipboard as text (SaveText) and writes the same text
/// to "save-export.txt" beside the save. Paste reads the clipboard, or that file when
/// the clipboard holds no save text, checks it with the save reader and shows what it
/// holds in a confirmation panel; a refused text only says why. On "Replace" the game
/// stops saving, writes the pasted save (keeping the one it replaces as
/// "data.save.before-import") and closes, so the next start plays the pasted game and
/// nothing of the running one is written over it.
class SaveTransferMenu : public ComponentBase<SaveTransferMenu>, public UiActionHandler<SaveTransferMenu> {
 public:
  static constexpr std::string_view kTypeName = "SaveTransferMenu";

  /// Set in the scene: the labels for what happened (one line each, the text broken at
  /// spaces to fit them), the confirmation panel and its lines (one per line of the
  /// save's description).
  std::vector<ObjectHandle> messageLines;
  ObjectHandle confirmPanel;
  std::vector<ObjectHandle> confirmLines;

  void CopySave();
  void PasteSave();
  void ConfirmPaste();
  void CancelPaste();

  void Load(FieldReader& f) override;
  static const UiActionTable<SaveTransferMenu>& UiActions();

 private:
  void Say(const std::string& text);
  void ShowPanel(bool shown);
  std::optional<SaveText::Decoded> pending_;
};

}  // namespace sf
