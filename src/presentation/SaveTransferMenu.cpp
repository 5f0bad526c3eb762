/*
 * Moves a save out of and into the game as text, through the clipboard or a file. Pasting takes
 * two steps: PasteSave decodes the text and keeps the result pending while the panel asks, then
 * ConfirmPaste imports it or CancelPaste drops it. Nothing stored changes before the confirmation.
 * Outcomes are reported through Say, except a successful import, which is logged and ends the
 * game.
 */
#include "presentation/SaveTransferMenu.h"

#include <sstream>

#include "persistence/SaveGameSystem.h"
#include "persistence/SaveTransfer.h"
#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/UiRect.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sf {

const UiActionTable<SaveTransferMenu>& SaveTransferMenu::UiActions() {
  static const UiActionTable<SaveTransferMenu> table = {
      {"CopySave", &SaveTransferMenu::CopySave},
      {"PasteSave", &SaveTransferMenu::PasteSave},
      {"ConfirmPaste", &SaveTransferMenu::ConfirmPaste},
      {"CancelPaste", &SaveTransferMenu::CancelPaste},
  };
  return table;
}

void SaveTransferMenu::Load(FieldReader& f) {
  if (f.Has("messageLines")) f.Refs("messageLines", messageLines);
  f.OptionalRef("confirmPanel", confirmPanel);
  if (f.Has("confirmLines")) f.Refs("confirmLines", confirmLines);
}

// The first label's width, font size and weight decide the breaks for all lines. Labels beyond the
// text are emptied, so a two-line message on three labels leaves nothing of an older one in the
// third. Without a UiRect the width is practically unlimited.
void SaveTransferMenu::Say(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < messageLines.size(); ++i) {
    GameObject* o = GetScene().Get(messageLines[i]);
    TextLabel* label = o ? o->GetComponent<TextLabel>() : nullptr;
    if (!label) continue;
    if (i == 0) {
      const UiRect* box = o->GetComponent<UiRect>();
      lines = TextMetrics::BreakLines(text, box ? box->size.x : 1e9f, label->fontSize, label->bold,
                                      messageLines.size());
    }
    label->SetText(i < lines.size() ? lines[i] : std::string());
  }
}

void SaveTransferMenu::ShowPanel(bool shown) {
  if (GameObject* o = GetScene().Get(confirmPanel)) o->SetActive(shown);
}

void SaveTransferMenu::CopySave() {
  Storage* storage = GetEngine().Find<Storage>();
  SaveGameSystem* saves = GetEngine().Find<SaveGameSystem>();
  if (!storage || !saves) {
    Say("This game keeps no save to copy.");
    return;
  }
  saves->Finish();  // the last periodic save, on disk
  auto exported = SaveTransfer(*storage).Export(true);
  if (exported.text.empty()) {
    Say("Not copied: " + exported.error + ".");
    return;
  }
  Clipboard* clipboard = GetEngine().Find<Clipboard>();
  // Clipboard and file are independent ways out, and either one is enough to report success. A
  // file that could not be written is logged even when the clipboard worked.
  bool onClipboard = clipboard && clipboard->SetText(exported.text);
  if (!exported.fileWritten) Log::Warning("copy save: " + std::string(SaveTransfer::kExportName) + ": " + exported.error);
  if (onClipboard && exported.fileWritten) Say("Save copied, and written to " + std::string(SaveTransfer::kExportName) + ".");
  else if (onClipboard) Say("Save copied to the clipboard.");
  else if (exported.fileWritten) Say("Save written to " + std::string(SaveTransfer::kExportName) + ".");
  else Say("Not copied: " + exported.error + ".");
}

void SaveTransferMenu::PasteSave() {
  Storage* storage = GetEngine().Find<Storage>();
  if (!storage || !GetEngine().Find<SaveGameSystem>()) {
    Say("This game keeps no save to replace.");
    return;
  }
  std::string text;
  if (Clipboard* clipboard = GetEngine().Find<Clipboard>()) text = clipboard->GetText();
  // A clipboard holding something else falls back to the file beside the save.
  if (text.find(SaveText::kMagic) == std::string::npos) {
    std::string error;
    text = SaveTransfer(*storage).ReadExportFile(error);
    if (text.empty()) {
      Say("Nothing to paste: no save text on the clipboard or in " + std::string(SaveTransfer::kExportName) + ".");
      return;
    }
  }
  // Text from either source passes the same decoder, and a refusal returns before the panel or an
  // earlier pending save is touched.
  auto decoded = SaveText::Decode(text);
  if (!decoded) {
    Say("Not pasted: " + decoded.error + ".");
    return;
  }
  std::istringstream lines(DescribeSave(decoded.save->data));
  std::string line;
  for (ObjectHandle h : confirmLines) {
    // Labels beyond the description's last line are cleared, and lines beyond the last label are
    // not shown.
    if (!std::getline(lines, line)) line.clear();
    if (GameObject* o = GetScene().Get(h))
      if (auto* label = o->GetComponent<TextLabel>()) label->SetText(line);
  }
  // Moved only after the description has been read from it. A second paste replaces the one still
  // waiting.
  pending_ = std::move(decoded);
  ShowPanel(true);
}

void SaveTransferMenu::ConfirmPaste() {
  ShowPanel(false);
  if (!pending_) return;
  SaveText::Decoded decoded = std::move(*pending_);
  // Moving out of an optional does not empty it; without the reset a second confirmation would
  // import a moved-from save.
  pending_.reset();
  Storage* storage = GetEngine().Find<Storage>();
  SaveGameSystem* saves = GetEngine().Find<SaveGameSystem>();
  if (!storage || !saves) return;
  // No save of the running game may follow, not even the one a quit writes.
  saves->StopSaving();
  std::string error;
  if (!SaveTransfer(*storage).Import(decoded, error)) {
    // The running game goes on after a failed import, so it must save again. After a successful
    // one saving stays stopped until the game closes.
    saves->ResumeSaving();
    Say("Not pasted: " + error + ".");
    return;
  }
  Log::Info("paste save: the pasted save replaces the game; the one it replaced is kept as " +
            std::string(SaveTransfer::kBeforeImportName));
  GetEngine().RequestQuit();
}

void SaveTransferMenu::CancelPaste() {
  // With nothing pending, a later ConfirmPaste only hides the panel.
  pending_.reset();
  ShowPanel(false);
  Say("Nothing changed.");
}

}  // namespace sf
