/*
 * Runs the tutorial as a small state machine over isPlaying, curStep and waitTime. AskTutorial
 * shows the question, StartTutorial resets the state and shows panel 0, and Update turns a fresh
 * touch into NextStep once the panel has stayed long enough. EndTutorial is the common way out,
 * from the question or from any panel, and hands over to level 0.
 */
#include "presentation/Tutorial.h"

#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "presentation/SoundSystem.h"
#include "progression/LevelSystem.h"

namespace sf {

void Tutorial::Load(FieldReader& f) {
  f.OptionalRef("levelSystem", levelSystem);
  f.OptionalRef("tutorialMenu", tutorialMenu);
  f.OptionalRef("tutorial", tutorial);
  f.OptionalRef("soundSystem", soundSystem);
  if (f.Has("tutorialParts")) {
    f.Refs("tutorialParts", tutorialParts);
    if (tutorialParts.size() != size_t(kPanels)) f.Fail("tutorialParts", "expected the three panels, in order");
  }
}

void Tutorial::Resolve() {
  // Start-up asks before the components start, so the references resolve on first use.
  if (resolved_) return;
  // Set before the lookups and whatever they find: a missing component is not sought again, and
  // its pointer stays null.
  resolved_ = true;
  if (GameObject* o = GetScene().Get(soundSystem)) sound_ = o->GetComponent<SoundSystem>();
  if (GameObject* o = GetScene().Get(levelSystem)) levels_ = o->GetComponent<LevelSystem>();
}

void Tutorial::Start() { Resolve(); }

const UiActionTable<Tutorial>& Tutorial::UiActions() {
  static const UiActionTable<Tutorial> table = {
      {"StartTutorial", &Tutorial::StartTutorial},
      {"EndTutorial", &Tutorial::EndTutorial},
  };
  return table;
}

void Tutorial::Click() {
  Resolve();
  if (sound_) sound_->PlayClick();
}

void Tutorial::SetShown(ObjectHandle h, bool shown) {
  if (GameObject* o = GetScene().Get(h)) o->SetActive(shown);
}

bool Tutorial::IsAsking() const {
  GameObject* q = GetScene().Get(tutorialMenu);
  return q && q->ActiveInHierarchy();
}

void Tutorial::ShowLevelZero() {
  Resolve();
  if (levels_) levels_->ChangeLevel(0);
}

bool Tutorial::AskTutorial() {
  if (!GetScene().Get(tutorialMenu)) return false;
  SetShown(tutorialMenu, true);
  return true;
}

void Tutorial::StartTutorial() {
  Click();
  waitTime = 0;
  isPlaying = true;
  // A replay starts over, whatever was shown before.
  curStep = 0;
  for (ObjectHandle part : tutorialParts) SetShown(part, false);
  SetShown(tutorial, true);
  SetShown(tutorialMenu, false);
  // Without panels the tutorial still counts as playing, and the first accepted tap ends it.
  if (!tutorialParts.empty()) SetShown(tutorialParts[0], true);
}

void Tutorial::NextStep() {
  Click();
  int32_t s = curStep;
  curStep = s + 1;
  waitTime = 0;
  // The size is cast before the subtraction, so an empty list gives -1 and ends here. With three
  // panels, a tap on index 2 ends the tutorial, and EndTutorial sets curStep back to 0.
  if (s >= int32_t(tutorialParts.size()) - 1) {
    EndTutorial();
    return;
  }
  SetShown(tutorialParts[size_t(s)], false);
  SetShown(tutorialParts[size_t(s) + 1], true);
}

void Tutorial::EndTutorial() {
  Click();
  SetShown(tutorial, false);
  SetShown(tutorialMenu, false);
  // Every panel, not only the last: the tutorial may be left from any of them.
  for (ObjectHandle part : tutorialParts) SetShown(part, false);
  curStep = 0;
  // Cleared before the level changes, so whatever that change runs already finds the tutorial
  // over.
  isPlaying = false;
  ShowLevelZero();
}

void Tutorial::Update(float dt) {
  if (isPlaying) waitTime += dt;
  // Any finger counts, on the panels' UI or not: the first one down decides.
  const std::vector<Touch>& touches = GetEngine().GetInput().AllTouches();
  if (touches.empty()) return;
  touch = touches.front();
  // Only the start of a touch counts, so a finger held down does not run through the panels.
  if (touch.phase == TouchPhase::Began && isPlaying && waitTime > kMinShowSeconds && !IsAsking()) NextStep();
}

}  // namespace sf
