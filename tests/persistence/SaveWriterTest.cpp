/*
 * Feeds one-byte streams to a SaveWriter whose write function holds at a gate, so a test decides
 * when a write may finish. Writes run on another thread than the test, which is why the gate's
 * flag and the list share a mutex. Results are read after WaitIdle or after the writer is
 * destroyed, once no write is running.
 */
#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace sf {
namespace {

/// A write that blocks until the test opens the gate, and records what it wrote.
struct GatedWrite {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  std::atomic<int> started{0};
  std::vector<uint8_t> written;  ///< first byte of each stream, in order
  std::string fail;
  SaveWriter::WriteFn Fn() {
    return [this](std::span<const uint8_t> bytes) {
      // Counted before the wait, so a test can spin until a stream is taken and held at the gate.
      ++started;
      std::unique_lock l(m);
      cv.wait(l, [this] { return open; });
      written.push_back(bytes[0]);
      return fail;
    };
  }
  void Open() {
    {
      std::lock_guard l(m);
      open = true;
    }
    cv.notify_all();
  }
};

TEST(SaveWriter, ANewerStreamReplacesOneStillWaitingAndTheQuitWaitsForTheLast) {
  GatedWrite g;
  SaveWriter w(g.Fn());
  w.Submit({1});
  while (g.started == 0) std::this_thread::yield();  // 1 is being written
  w.Submit({2});
  w.Submit({3});  // replaces 2
  // Opened only after both submits: sooner, 2 could be written before 3 replaces it.
  g.Open();
  w.WaitIdle();
  EXPECT_EQ(g.written, (std::vector<uint8_t>{1, 3}));
  SaveWriter::Outcome o = w.Status();
  EXPECT_EQ(o.written, 2u);
  EXPECT_EQ(o.replaced, 1u);
  EXPECT_TRUE(o.lastOk);
}

TEST(SaveWriter, FailuresAreCountedWithTheirError) {
  GatedWrite g;
  g.fail = "disk full";
  g.Open();
  SaveWriter w(g.Fn());
  w.Submit({1});
  w.WaitIdle();
  EXPECT_EQ(w.Status().failed, 1u);
  EXPECT_FALSE(w.Status().lastOk);
  EXPECT_EQ(w.Status().lastError, "disk full");
}

TEST(SaveWriter, StoppingWritesWhatStillWaits) {
  GatedWrite g;
  {
    SaveWriter w(g.Fn());
    w.Submit({1});
    while (g.started == 0) std::this_thread::yield();
    w.Submit({2});
    g.Open();
  }
  EXPECT_EQ(g.written, (std::vector<uint8_t>{1, 2}));
}

}  // namespace
}  // namespace sf
