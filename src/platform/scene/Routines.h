#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.h"

namespace sf {

/// Timed routines: callbacks that run once a number of seconds of game time have
/// passed. Each belongs to a component and ends with it. Resumed during the fixed step,
/// so they stand still while the game-time scale is 0.
class RoutineScheduler {
 public:
  RoutineId Start(std::shared_ptr<ComponentLife> owner, double now, uint64_t step,
                  float seconds, std::function<void()> body);
  void Stop(RoutineId id) { cancelled_.insert(id); }
  /// Runs every routine due at `now` that was started before step `step`, in order
  /// of due time, then of starting.
  void RunDue(double now, uint64_t step);
  size_t PendingCount() const { return heap_.size(); }

 private:
  struct Entry {
    double due;
    RoutineId id;
    uint64_t startStep;
    uint32_t epoch;
    std::shared_ptr<ComponentLife> owner;
    std::function<void()> body;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.id > b.id;
    }
  };
  std::vector<Entry> heap_;
  std::unordered_set<RoutineId> cancelled_;
  RoutineId nextId_ = 1;
};

}  // namespace sf
