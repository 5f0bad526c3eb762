#pragma once
// The shipped game with a silent recording audio device and a save folder of its own,
// driven by fingers in design units as a player's would be.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/GameSession.h"
#include "persistence/SaveFile.h"
#include "platform/audio/AudioConnection.h"
#include "platform/audio/AudioMixer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "presentation/Settings.h"
#include "presentation/Tutorial.h"
#include "progression/LevelSystem.h"
#include "progression/WeaponSelection.h"

namespace sf::test {

class SettingsGame {
 public:
  static constexpr const char* kMusicSwitch = "Settings/Window/SettingsMenu/Main/Music/MusicButton";
  static constexpr const char* kEffectsSwitch = "Settings/Window/SettingsMenu/Main/Effects/EffectsButton";

  /// A new, empty save folder.
  static std::filesystem::path NewSaveDir(const std::string& tag) {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("shrinkfall-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    return dir;
  }

  explicit SettingsGame(const std::filesystem::path& saveDir) {
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.saveDir = saveDir;
    c.seed = 1;
    c.keepProgress = true;  // the switch states come from and go to the save
    session_ = std::make_unique<GameSession>(c);
    // In the window game's order: the scene starts, then the audio device connects.
    engine().GetScene().StartPending();
    ConnectAudioDevice(engine(), &audio);
    engine().RunSteps(1);
  }
  ~SettingsGame() { ConnectAudioDevice(engine(), nullptr); }

  Engine& engine() { return session_->GetEngine(); }
  /// Quits as the window does: one more save, written before this returns.
  void Quit() { session_->SaveOnQuit(); }
  GameObject& At(const std::string& path) {
    GameObject* o = engine().GetScene().FindPath(path);
    if (!o) throw std::runtime_error("the shipped scene has no " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
  }
  Settings& settings() { return Get<Settings>("UISystem"); }
  Tutorial& tutorial() { return Get<Tutorial>("UISystem"); }
  LevelSystem& levels() { return Get<LevelSystem>("LevelSystem"); }
  WeaponSelection& selection() { return Get<WeaponSelection>("UISystem"); }
  float Db(const char* parameter) {
    float v = 1234;
    Get<AudioMixer>("AudioMixer").GetFloat(parameter, v);
    return v;
  }
  bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }

  void Press(Vec2 p) {
    engine().GetInput().PointerDown(kFinger, p);
    engine().RunSteps(1);
  }
  void Release(Vec2 p) {
    engine().GetInput().PointerUp(kFinger, p);
    engine().RunSteps(1);
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
  /// Taps the centre of a shown UI control; fails the test when it is hidden.
  void TapControl(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path << " is hidden";
    Tap(UiRect::BoxOf(At(path))->Center());
  }
  void Key(const char* key) {
    engine().GetInput().KeyDown(key);
    engine().RunSteps(1);
  }
  void Wait(double seconds) { engine().RunSeconds(seconds); }
  /// Answers the fresh game's tutorial question with "No, thanks".
  void Decline() { TapControl("Tutorial/TutorialMenu/Card/Decline"); }

  HeadlessAudio audio;

 private:
  static constexpr int kFinger = 1;
  std::unique_ptr<GameSession> session_;
};

}  // namespace sf::test
