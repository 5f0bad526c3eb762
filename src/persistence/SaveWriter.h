#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace sf {

/// Writes save streams on a thread of its own, so that no frame waits on the disk.
///
/// The main loop builds and serializes the record (the state of that moment) and hands
/// the bytes over; this thread writes them with the durable write it was given. Only
/// the newest stream matters: one handed over while another still waits replaces it.
///
/// A writer may serve several files (the save, the statistics beside it), each with its
/// own write function, its own waiting stream and its own outcome; they share the
/// thread, so the files never race each other to the disk.
/// The thread touches nothing but the bytes and the write function; the game's
/// components never see it. Every call is safe from the main loop.
///
/// The browser build has no threads: its writer (SaveWriterInline.cpp, chosen at build
/// time) writes each stream at once on the main loop, to the page's in-memory files,
/// which is fast; the page then copies them to the browser's storage.
class SaveWriter {
 public:
  /// Writes the bytes; returns the error text, empty on success.
  using WriteFn = std::function<std::string(std::span<const uint8_t>)>;

  /// What the thread has done so far, for the main loop to report.
  struct Outcome {
    uint64_t written = 0;   ///< streams written
    uint64_t failed = 0;    ///< streams whose write failed
    uint64_t replaced = 0;  ///< streams dropped for a newer one before being written
    bool lastOk = true;     ///< the last finished write succeeded
    std::string lastError;  ///< its error, when it failed

    /// Counts one finished write: `error` empty for a success, else why it failed.
    void Record(std::string error) {
      lastOk = error.empty();
      if (lastOk) {
        ++written;
        lastError.clear();
      } else {
        ++failed;
        lastError = std::move(error);
      }
    }
  };

  /// One file: stream 0.
  explicit SaveWriter(WriteFn write);
  /// One stream per write function, numbered in order.
  explicit SaveWriter(std::vector<WriteFn> writes);
  /// Writes what still waits, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  /// Hands over the bytes of stream 0 (or `stream`); never blocks on the disk.
  void Submit(std::vector<uint8_t> bytes) { Submit(0, std::move(bytes)); }
  void Submit(size_t stream, std::vector<uint8_t> bytes);
  /// Blocks until every stream handed over is written (or failed): the quit.
  void WaitIdle();
  Outcome Status(size_t stream = 0) const;

 private:
  void Run();
  bool AnyPending() const;

  std::vector<WriteFn> writes_;
  std::vector<Outcome> outcomes_;
#ifndef __EMSCRIPTEN__
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::optional<std::vector<uint8_t>>> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
#endif
};

}  // namespace sf
