/*
 * Acts out a rewarded video by counting real time. Show starts one, and RealFrame ends it through
 * the close button or when its length is reached. Listeners are never called from Show, Close or
 * Initialize: these queue reports, and Deliver hands them out in order at the end of RealFrame,
 * which must therefore keep running even when no video shows.
 */
#include "platform/ads/LocalVideoService.h"

#include <algorithm>
#include <cmath>

namespace sf {

namespace {
// The button is a square of twice the half size, edges included.
bool InClose(Vec2 p) {
  Vec2 c = LocalVideoService::kCloseCentre;
  float h = LocalVideoService::kCloseHalfSize;
  return std::fabs(p.x - c.x) <= h && std::fabs(p.y - c.y) <= h;
}
}  // namespace

void LocalVideoService::AddListener(AdListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void LocalVideoService::RemoveListener(AdListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void LocalVideoService::Initialize(std::string_view gameId, bool testMode) {
  gameId_ = std::string(gameId);
  testMode_ = testMode;
  initialized_ = true;
  if (config_.connected) Queue({Report::Ready, "", AdResult::Finished});
}

void LocalVideoService::Show(std::string_view placementId) {
  if (showing_) return;  // one video at a time; the running one reports for both
  if (!initialized_ || !config_.connected) {
    // The error is followed by a failed finish, so a listener waiting for the video's end still
    // gets one.
    Queue({Report::Error, initialized_ ? "no connection to the ad service" : "the ad service is not initialised"});
    Queue({Report::Finished, std::string(placementId), AdResult::Failed});
    return;
  }
  placement_ = std::string(placementId);
  showing_ = true;
  closePressed_ = false;
  elapsed_ = 0;
  Queue({Report::Started, placement_});
}

void LocalVideoService::Close() {
  // The check keeps a video from being reported as finished twice.
  if (showing_) End(AdResult::Skipped);
}

void LocalVideoService::End(AdResult result) {
  showing_ = false;
  Queue({Report::Finished, placement_, result});
}

void LocalVideoService::RealFrame(float realSeconds, const Input& input) {
  if (showing_) {
    // The close button acts on release inside it, like any button.
    for (const Touch& t : input.AllTouches()) {
      // Only a touch that begins inside arms the button; the next release disarms it, whether or
      // not it closes the video.
      if (t.phase == TouchPhase::Began && InClose(t.position)) closePressed_ = true;
      if (t.phase == TouchPhase::Ended && closePressed_) {
        closePressed_ = false;
        if (InClose(t.position)) Close();
      }
    }
  }
  // Checked again because the close button may just have ended the video; without this, its last
  // moment could also be reported as Finished.
  if (showing_) {
    elapsed_ += std::max(0.0f, realSeconds);
    if (elapsed_ >= config_.videoSeconds) End(AdResult::Finished);
  }
  Deliver();
}

void LocalVideoService::Deliver() {
  // Listeners may ask for another video while being told about this one: that request
  // is queued and reported on a later frame.
  delivering_.swap(queued_);
  // Callbacks may add or remove listeners, which would upset a loop over the live list. The copy
  // keeps the loop steady, and the lookup below passes over a listener removed meanwhile; one
  // added now waits for the next delivery.
  std::vector<AdListener*> listeners = listeners_;
  for (const Report& r : delivering_)
    for (AdListener* l : listeners) {
      if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
      switch (r.kind) {
        case Report::Ready: l->OnAdReady(r.text); break;
        case Report::Error: l->OnAdError(r.text); break;
        case Report::Started: l->OnAdStarted(r.text); break;
        case Report::Finished: l->OnAdFinished(r.text, r.result); break;
      }
    }
  // The reports' texts die here, so a listener that needs an id later must copy it. Clearing also
  // gives the next swap an empty queue, so nothing is reported twice.
  delivering_.clear();
}

}  // namespace sf
