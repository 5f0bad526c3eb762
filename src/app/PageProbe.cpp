#include "app/PageProbe.h"

// The page's view into the running game, for tests and scripts that play the page as a
// person would: the text a named object shows (a label's text, a button's caption) and
// the point of the 540 x 960 design screen where it lies, the same lookups the desktop's
// tap scripts make by name. It only reads.
//   window.shrinkfall.text("HUD/Money")       "$10.00", or null: no such label
//   window.shrinkfall.where("WeaponSelection/Kind0")
//                                             { x, y }, or null: not on the screen now

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "platform/Engine.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace sf {
namespace {

Engine* gEngine = nullptr;
// The page writes the object's path here before each question; answers stay valid
// until the next one.
char gPath[512];
std::string gText;
float gPoint[2];

GameObject* Asked() {
  gPath[sizeof gPath - 1] = '\0';
  return gEngine ? gEngine->GetScene().FindPath(gPath) : nullptr;
}

}  // namespace
}  // namespace sf

extern "C" {

EMSCRIPTEN_KEEPALIVE char* shrinkfall_probe_path() { return sf::gPath; }

EMSCRIPTEN_KEEPALIVE const char* shrinkfall_probe_text() {
  sf::GameObject* o = sf::Asked();
  if (!o) return nullptr;
  if (auto* label = o->GetComponent<sf::TextLabel>()) sf::gText = label->text;
  else if (auto* button = o->GetComponent<sf::Button>()) sf::gText = button->caption;
  else return nullptr;
  return sf::gText.c_str();
}

EMSCRIPTEN_KEEPALIVE const float* shrinkfall_probe_where() {
  sf::GameObject* o = sf::Asked();
  if (!o || !o->ActiveInHierarchy()) return nullptr;
  auto point = sf::UiSystem::ScreenPointOf(*o);
  if (!point) return nullptr;
  sf::gPoint[0] = point->x;
  sf::gPoint[1] = point->y;
  return sf::gPoint;
}

}  // extern "C"

// window.shrinkfall is the page's own object (shell.html); the two questions join it.
EM_JS(void, shrinkfall_install_probe, (), {
  var game = window.shrinkfall;
  if (!game) return;
  function ask(path) { stringToUTF8(String(path), _shrinkfall_probe_path(), 512); }
  game.text = function(path) {
    ask(path);
    var p = _shrinkfall_probe_text();
    return p ? UTF8ToString(p) : null;
  };
  game.where = function(path) {
    ask(path);
    var p = _shrinkfall_probe_where();
    return p ? { x: HEAPF32[p >> 2], y: HEAPF32[(p >> 2) + 1] } : null;
  };
});

namespace sf {

void AttachPageProbe(Engine& engine) {
  gEngine = &engine;
  shrinkfall_install_probe();
}

}  // namespace sf

#endif  // __EMSCRIPTEN__
