#pragma once
// The shipped scene as a fresh game, with its save folder in a temporary directory:
// every screen part and every component the prestige reset reaches.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace sf::test {

class ShippedGame {
 public:
  explicit ShippedGame(uint64_t seed = 1) {
    saveDir_ = std::filesystem::temp_directory_path() /
               ("shrinkfall-prestige-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.saveDir = saveDir_;
    c.seed = seed;
    session_ = std::make_unique<GameSession>(c);
    engine().RunSteps(1);  // every component has started
    // A fresh game asks about the tutorial first; these games start playing at once.
    if (GameObject* decline = scene().FindPath("Tutorial/TutorialMenu/Card/Decline")) {
      decline->GetComponent<Button>()->Click();
      engine().RunSteps(1);
    }
  }
  ~ShippedGame() {
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(saveDir_, ignored);
  }

  GameSession& session() { return *session_; }
  Engine& engine() { return session_->GetEngine(); }
  Scene& scene() { return engine().GetScene(); }
  const GameSettings& settings() const { return session_->Settings(); }
  const std::filesystem::path& saveDir() const { return saveDir_; }

  GameObject& At(const std::string& path) {
    GameObject* o = scene().FindPath(path);
    if (!o) throw std::runtime_error("the scene has no " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
  }
  std::string Text(const std::string& path) { return Get<TextLabel>(path).text; }
  bool Enabled(const std::string& button) { return Get<Button>(button).IsEnabled(); }
  /// Presses a button as a finished tap does (its listeners and scene actions).
  void Click(const std::string& button) { Get<Button>(button).Click(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path saveDir_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace sf::test
