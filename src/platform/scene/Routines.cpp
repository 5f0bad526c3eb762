#include "platform/scene/Routines.h"

#include <algorithm>

namespace sf {

namespace {
// A step lasts the float 0.02f, 4.5e-10 s short of 0.02 s, so game time falls behind
// whole waits by that much every step: 2.2e-7 s after the 500 steps of a 10 s wait. A
// routine due within this much of now counts as due, so a 0.8 s wait at 0.02 s steps
// ends after exactly 40 steps and a 10 s wait after exactly 500 (it holds for waits of
// up to about two hours; a 200th of a step is far below anything a player could see).
constexpr double kDueTolerance = 1e-4;
}  // namespace

RoutineId RoutineScheduler::Start(std::shared_ptr<ComponentLife> owner, double now,
                                  uint64_t step, float seconds, std::function<void()> body) {
  RoutineId id = nextId_++;
  uint32_t epoch = owner ? owner->routineEpoch : 0;
  heap_.push_back(Entry{now + double(seconds), id, step, epoch, std::move(owner),
                        std::move(body)});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
  return id;
}

void RoutineScheduler::RunDue(double now, uint64_t step) {
  // Routines started while this runs are due at a later step at the earliest, because
  // their startStep equals `step`; they stay in the heap.
  std::vector<Entry> deferred;
  while (!heap_.empty() && heap_.front().due <= now + kDueTolerance) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Entry e = std::move(heap_.back());
    heap_.pop_back();
    if (e.startStep >= step) {
      deferred.push_back(std::move(e));
      continue;
    }
    if (cancelled_.erase(e.id)) continue;
    if (!e.owner || !e.owner->alive || e.owner->routineEpoch != e.epoch) continue;
    e.body();
  }
  for (auto& e : deferred) {
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  if (heap_.empty()) cancelled_.clear();
}

}  // namespace sf
