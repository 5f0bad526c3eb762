#pragma once
#include <cstdint>

namespace sf {

/// How many levels one tap of an upgrade's buy button buys: one (the single purchase),
/// up to ten, or as many as the money covers. Every level is bought at its own price.
enum class BulkMode : int32_t { One = 1, Ten = 10, Max = 0 };

/// What a bulk purchase of one track would buy now.
struct BulkPlan {
  int32_t levels = 0;  ///< levels bought, 0 when not even the next one is covered
  double total = 0;    ///< the money they take together
};

/// Walks a track level after level exactly as repeated single purchases would (the
/// money less each price, the price times the factor in double precision), stopping
/// at the maximum, at the first price the money left does not cover, or after `limit`
/// levels (0: no limit).
inline BulkPlan PlanBulkPurchase(int32_t level, int32_t maxLevel, double price, float factor, double money,
                                 int32_t limit) {
  BulkPlan plan;
  while ((limit == 0 || plan.levels < limit) && level < maxLevel && money >= price) {
    money -= price;
    plan.total += price;
    price *= double(factor);
    ++level;
    ++plan.levels;
  }
  return plan;
}

}  // namespace sf
