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

namespace sf {
namespace {

namespace fs = std::filesystem;
using test::SettingsGame;

constexpr const char* kMain = "Settings/Window/SettingsMenu/Main/";
constexpr const char* kPanel = "Settings/Window/SettingsMenu/PasteConfirm";

TEST(SaveTransferMenu, ASaveCopiedInOneFolderPastesIntoAnotherAfterAskingAndKeepsTheOldOne) {
  fs::path a = SettingsGame::NewSaveDir("copy-a"), b = SettingsGame::NewSaveDir("copy-b");
  {
    SettingsGame g(a);
    g.Decline();
    g.Get<MoneySystem>("MoneySystem").SetMoney(424242);
    g.Wait(1.5);  // a periodic save
    g.settings().OpenSettings();
    g.TapControl(std::string(kMain) + "CopySave");
    EXPECT_EQ(g.Get<TextLabel>(std::string(kMain) + "TransferMessage").text,
              "Save written to save-export.txt.");
    g.Quit();
  }
  fs::create_directories(b);
  fs::copy_file(a / "save-export.txt", b / "save-export.txt");
  {
    SettingsGame g(b);
    g.Decline();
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
  std::ofstream(dir / "save-export.txt") << "shrinkfall-save 1 1900 0badc0de\nAAEAAAD/////\n";
  g.settings().OpenSettings();
  g.TapControl(std::string(kMain) + "PasteSave");
  EXPECT_FALSE(g.Shown(kPanel));
  EXPECT_EQ(g.Get<TextLabel>(std::string(kMain) + "TransferMessage").text,
            "Not pasted: the text is cut short (9 of 1900 bytes).");
  EXPECT_FALSE(g.engine().QuitRequested());
}

}  // namespace
}  // namespace sf
