/*
 * Runs the timed income boost. A watched video and a restored save both enter through Run, which
 * doubles the multiplier in BallScoring, swaps the button for the indicator and sets the clock.
 * FixedUpdate then counts adTime down, and End undoes what Run did.
 */
#include "ads/AdDouble.h"

#include <cmath>
#include <cstdio>

#include "ads/AdSystem.h"
#include "core/BallScoring.h"
#include "core/SceneRefs.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Image.h"

namespace sf {

void AdDouble::Load(FieldReader& f) {
  f.OptionalRef("adSystem", adSystem);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("adButton", adButton);
  f.OptionalRef("adCounter", adCounter);
  f.OptionalRef("adCircle", adCircle);
  f.OptionalRef("adTimeText", adTimeText);
}

const UiActionTable<AdDouble>& AdDouble::UiActions() {
  static const UiActionTable<AdDouble> table = {
      {"WatchAd", &AdDouble::WatchAd},
  };
  return table;
}

void AdDouble::WatchAd() {
  if (auto* ads = ComponentAt<AdSystem>(GetScene(), adSystem)) ads->ShowRewardedVideo(0);
}

void AdDouble::AdCompleted() { Run(kBoostSeconds); }

void AdDouble::SetAdTime(double savedTime) { Run(savedTime); }

// Sets the time rather than adding to it. Started with 0 seconds, the boost is on only until the
// next FixedUpdate ends it.
void AdDouble::Run(double seconds) {
  if (auto* scoring = ComponentAt<BallScoring>(GetScene(), moneySystem)) scoring->setAdMul(2);
  adActive = true;
  ShowRunning(true);
  adTime = seconds;
  WriteTime();
}

void AdDouble::End() {
  if (auto* scoring = ComponentAt<BallScoring>(GetScene(), moneySystem)) scoring->setAdMul(1);
  adActive = false;
  ShowRunning(false);
  adTime = 0;
}

void AdDouble::ShowRunning(bool running) {
  if (GameObject* b = GetScene().Get(adButton)) b->SetActive(!running);
  if (GameObject* c = GetScene().Get(adCounter)) c->SetActive(running);
}

void AdDouble::FixedUpdate(float dt) {
  // The step that uses up the time still draws; End follows one step later, and adActive keeps it
  // from running again.
  if (adTime <= 0) {
    if (adActive) End();
    return;
  }
  if (!adActive) return;
  adTime -= dt;
  if (auto* circle = ComponentAt<Image>(GetScene(), adCircle))
    circle->SetFillAmount(float((kBoostSeconds - adTime) / kBoostSeconds));
  WriteTime();
}

namespace {
// Whole seconds left, rounded up; a hair over a whole second (the float fixed step does
// not add up exactly) still reads as that second.
long long WholeSecondsLeft(double seconds) {
  // 59.0004 gives 59, where a plain ceil would give 60. Negative, NaN and infinite times give 0.
  return seconds > 0 && std::isfinite(seconds) ? (long long)std::ceil(seconds - 1e-3) : 0;
}
}  // namespace

// The label changes once a second, so it is rewritten only then.
void AdDouble::WriteTime() {
  long long whole = WholeSecondsLeft(adTime);
  // shownSeconds_ starts at -1, so the first write passes even at 0 seconds.
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  SetLabelText(GetScene(), adTimeText, TimeText(adTime));
}

std::string AdDouble::TimeText(double seconds) {
  long long s = WholeSecondsLeft(seconds);
  char buf[32];
  // 7152 seconds gives 1:59:12.
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

}  // namespace sf
