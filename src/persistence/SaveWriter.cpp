/*
 * Runs the write functions on one background thread, with one waiting slot per stream. Submit
 * fills a slot and wakes the thread, Run empties the slots in stream order and records each
 * outcome, and WaitIdle sleeps until no slot is full and no write runs. One mutex guards slots,
 * outcomes and flags.
 */
#include "persistence/SaveWriter.h"

// The browser build writes on the main loop instead (SaveWriterInline.cpp).
#ifndef __EMSCRIPTEN__

namespace sf {

SaveWriter::SaveWriter(WriteFn write) : SaveWriter(std::vector<WriteFn>{std::move(write)}) {}

SaveWriter::SaveWriter(std::vector<WriteFn> writes)
    : writes_(std::move(writes)), outcomes_(writes_.size()), pending_(writes_.size()), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SaveWriter::Submit(size_t stream, std::vector<uint8_t> bytes) {
  if (stream >= writes_.size()) return;
  {
    std::lock_guard lock(mutex_);
    // Three submits during one long write leave the third waiting and add 2 to replaced.
    if (pending_[stream]) ++outcomes_[stream].replaced;
    pending_[stream] = std::move(bytes);
  }
  wake_.notify_one();
}

// The caller must hold mutex_.
bool SaveWriter::AnyPending() const {
  for (const auto& p : pending_)
    if (p) return true;
  return false;
}

void SaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !AnyPending() && !busy_; });
}

SaveWriter::Outcome SaveWriter::Status(size_t stream) const {
  std::lock_guard lock(mutex_);
  return stream < outcomes_.size() ? outcomes_[stream] : Outcome{};
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return AnyPending() || stopping_; });
    // A stop still writes what waits: the last save of a quit.
    if (!AnyPending()) break;
    for (size_t stream = 0; stream < pending_.size(); ++stream) {
      if (!pending_[stream]) continue;
      std::vector<uint8_t> bytes = std::move(*pending_[stream]);
      // A moved-from optional still holds a value; without the reset the slot would stay pending.
      pending_[stream].reset();
      // Keeps WaitIdle waiting while the slot is empty but its write is unfinished.
      busy_ = true;
      lock.unlock();
      std::string error = writes_[stream](bytes);
      lock.lock();
      busy_ = false;
      outcomes_[stream].Record(std::move(error));
    }
    if (!AnyPending()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace sf

#endif  // __EMSCRIPTEN__
