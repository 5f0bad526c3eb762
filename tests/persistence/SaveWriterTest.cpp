/*
 * Runs the background save writer against a write function that stalls until the test lets it go,
 * so the test decides which streams are still waiting when newer ones arrive. The tests submit
 * bytes, open the gate, and read the results only after WaitIdle or the writer's destructor has
 * returned. That order matters because `written` is filled on the writer's thread and read here
 * without the lock.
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
  // The returned function keeps a pointer to this object, so the gate must be declared before the
  // writer and thus outlive it.
  SaveWriter::WriteFn Fn() {
    return [this](std::span<const uint8_t> bytes) {
      ++started;
      std::unique_lock l(m);
      cv.wait(l, [this] { return open; });
      written.push_back(bytes[0]);
      return fail;
    };
  }
  void Open() {
    {
      // Setting the flag under the mutex keeps a waiting write from missing the wake-up between
      // its check and its sleep.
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
  // The gate is open before the writer exists, so this write never stalls.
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
    // Must come before the scope ends: the destructor waits for both writes and would hang on a
    // closed gate.
    g.Open();
  }
  EXPECT_EQ(g.written, (std::vector<uint8_t>{1, 2}));
}

TEST(SaveWriter, EachStreamKeepsItsOwnNewestBytesAndOutcome) {
  GatedWrite save, other;
  other.fail = "no room";
  SaveWriter w(std::vector<SaveWriter::WriteFn>{save.Fn(), other.Fn()});
  w.Submit(0, {1});
  while (save.started == 0) std::this_thread::yield();  // the thread is busy with 1
  w.Submit(1, {7});
  w.Submit(0, {2});
  w.Submit(1, {8});  // replaces 7, never 2
  save.Open();
  other.Open();
  w.WaitIdle();
  EXPECT_EQ(save.written, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(other.written, (std::vector<uint8_t>{8}));
  EXPECT_EQ(w.Status(0).written, 2u);
  EXPECT_TRUE(w.Status(0).lastOk);
  EXPECT_EQ(w.Status(1).replaced, 1u);
  // The write of 8 records its byte and then reports an error, so it appears in `other.written`
  // and still counts as failed.
  EXPECT_EQ(w.Status(1).failed, 1u);
  EXPECT_EQ(w.Status(1).lastError, "no room");
}

}  // namespace
}  // namespace sf
