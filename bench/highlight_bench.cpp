// What the purchase ring costs every frame: it re-chooses the cheapest affordable step
// from plain numbers each frame. Measured on the shipped scene with the first course
// armed, its menus closed and money enough for several steps.
//
// Prints RESULT purchase_highlight_us (one frame's Update), RESULT
// purchase_highlight_allocs (heap allocations in 10,000 frames: none expected) and
// RESULT purchase_highlight_frame_share (its share of a whole headless frame).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/GameSession.h"
#include "BenchSupport.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/PurchaseHighlight.h"
#include "progression/WeaponSelection.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace sf;

using bench::MicrosPerCall;

int main() {
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  c.seed = 1;
  GameSession session(c);
  Engine& engine = session.GetEngine();
  engine.RunSteps(2);
  Scene& scene = engine.GetScene();
  scene.Find("UISystem")->GetComponent<WeaponSelection>()->SelectWeapon(0);
  scene.Find("MoneySystem")->GetComponent<MoneySystem>()->SetMoney(50);
  engine.RunSteps(2);
  auto* highlight = scene.Find("PurchaseHighlight")->GetComponent<PurchaseHighlight>();
  constexpr int kCalls = 200000;
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    double us = MicrosPerCall(kCalls, [&](int) { highlight->Update(0.016f); });
    if (us < best) best = us;
  }
  long before = allocations.load();
  for (int i = 0; i < 10000; ++i) highlight->Update(0.016f);
  long allocs = allocations.load() - before;
  double frameUs = 1e9;
  for (int round = 0; round < 3; ++round) {
    double us = MicrosPerCall(500, [&](int) { engine.RunSteps(1); });
    if (us < frameUs) frameUs = us;
  }
  std::printf("RESULT purchase_highlight_us %.3f us\n", best);
  std::printf("RESULT purchase_highlight_allocs %ld count\n", allocs);
  std::printf("RESULT purchase_highlight_frame_share %.3f %%\n", best / frameUs * 100);
  return 0;
}
