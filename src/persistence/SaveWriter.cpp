#include "persistence/SaveWriter.h"

// The browser build writes on the main loop instead (SaveWriterInline.cpp).
#ifndef __EMSCRIPTEN__

namespace sf {

SaveWriter::SaveWriter(WriteFn write) : write_(std::move(write)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SaveWriter::Submit(std::vector<uint8_t> bytes) {
  {
    std::lock_guard lock(mutex_);
    if (pending_) ++outcome_.replaced;
    pending_ = std::move(bytes);
  }
  wake_.notify_one();
}

void SaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

SaveWriter::Outcome SaveWriter::Status() const {
  std::lock_guard lock(mutex_);
  return outcome_;
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    // A stop still writes what waits: the last save of a quit.
    if (!pending_) break;
    std::vector<uint8_t> bytes = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    std::string error = write_(bytes);
    lock.lock();
    busy_ = false;
    outcome_.Record(std::move(error));
    if (!pending_) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace sf

#endif  // __EMSCRIPTEN__
