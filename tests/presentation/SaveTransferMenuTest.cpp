// The settings' "Copy save" and "Paste save" in the shipped game (no clipboard here, so
// both go through save-export.txt beside the save).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SettingsGame.h"
#include "core/MoneySystem.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveTransfer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/UiRect.h"

namespace sf {
namespace {

namespace fs = std::filesystem;
using test::SettingsGame;

// Drives the save copy and paste buttons by taps and checks the files, panel and messages that
// result. One test runs two games in turn, each on its own folder: the export of the first is
// copied into the second's folder and pasted there, and the saves are read from disk once that
// game is gone. The other plants a broken export and expects a refusal with no question. Both read
// the outcome through Message, which also checks that the text fits.
constexpr const char* kMain = "Settings/Window/SettingsMenu/Main/";
// No closing slash, unlike kMain, because the panel itself is looked up as well as its children.
constexpr const char* kPanel = "Settings/Window/SettingsMenu/PasteConfirm";

// What the message says, its two lines read as one, and whether each line fits its box.
std::string Message(SettingsGame& g) {
  std::string first = g.Get<TextLabel>(std::string(kMain) + "TransferMessage").text;
  std::string second = g.Get<TextLabel>(std::string(kMain) + "TransferMessage2").text;
  for (const auto& [name, text] : {std::pair{"TransferMessage", first}, std::pair{"TransferMessage2", second}}) {
    const TextLabel& label = g.Get<TextLabel>(std::string(kMain) + name);
    EXPECT_LE(TextMetrics::Width(text, label.fontSize, label.bold),
              g.Get<UiRect>(std::string(kMain) + name).size.x) << text;
  }
  return second.empty() ? first : first + " " + second;
}

TEST(SaveTransferMenu, ASaveCopiedInOneFolderPastesIntoAnotherAfterAskingAndKeepsTheOldOne) {
  fs::path a = SettingsGame::NewSaveDir("copy-a"), b = SettingsGame::NewSaveDir("copy-b");
  {
    SettingsGame g(a);
    g.Decline();
    g.Get<MoneySystem>("MoneySystem").SetMoney(424242);
    g.Wait(1.5);  // a periodic save
    g.settings().OpenSettings();
    g.TapControl(std::string(kMain) + "CopySave");
    EXPECT_EQ(Message(g), "Save written to save-export.txt.");
    g.Quit();
  }
  // NewSaveDir only clears the path and returns it, so the folder must be made before copy_file
  // can write into it.
  fs::create_directories(b);
  fs::copy_file(a / "save-export.txt", b / "save-export.txt");
  {
    SettingsGame g(b);
    g.Decline();
    // Differs from the pasted 424242 so that the save kept from before the import can be told
    // apart at the end.
    g.Get<MoneySystem>("MoneySystem").SetMoney(5);
    g.Wait(1.5);
    g.settings().OpenSettings();
    g.TapControl(std::string(kMain) + "PasteSave");
    ASSERT_TRUE(g.Shown(kPanel));
    EXPECT_EQ(g.Get<TextLabel>(std::string(kPanel) + "/Line0").text, "Money: $424.24K");
    g.TapControl(std::string(kPanel) + "/Cancel");
    EXPECT_FALSE(g.Shown(kPanel));
    EXPECT_FALSE(g.engine().QuitRequested());
    g.TapControl(std::string(kMain) + "PasteSave");
    g.TapControl(std::string(kPanel) + "/Replace");
    EXPECT_TRUE(g.engine().QuitRequested());
    g.Quit();  // the quit writes nothing over the pasted save
  }
  Storage storage(b);
  auto loaded = SaveFile(storage).Load();
  ASSERT_TRUE(loaded.data);
  EXPECT_EQ(loaded.data->money, 424242);
  auto kept = SaveFile::ReadFile((b / std::string(SaveTransfer::kBeforeImportName)).string());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.value->data.money, 5);
}

TEST(SaveTransferMenu, ADamagedTextIsRefusedWithItsReasonAndAsksNothing) {
  fs::path dir = SettingsGame::NewSaveDir("paste-bad");
  SettingsGame g(dir);
  g.Decline();
  g.Wait(1.5);
  // Twelve characters make nine bytes at four for three, against the 1900 in the header, hence the
  // 9 of 1900 below. The temporary stream closes with the statement, so the file is complete
  // before the tap.
  std::ofstream(dir / "save-export.txt") << "shrinkfall-save 1 1900 0badc0de\nAAEAAAD/////\n";
  g.settings().OpenSettings();
  g.TapControl(std::string(kMain) + "PasteSave");
  EXPECT_FALSE(g.Shown(kPanel));
  EXPECT_EQ(Message(g), "Not pasted: the text is cut short (9 of 1900 bytes).");
  EXPECT_FALSE(g.engine().QuitRequested());
}

}  // namespace
}  // namespace sf
