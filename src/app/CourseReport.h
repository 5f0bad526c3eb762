#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace sf {

/// Measures how the courses play: drops balls of one size on each chosen level,
/// headless, at the game's drop pace with every level running at once, and counts
/// where they end. Designers tune the layouts with it.
///
/// The scene and the tuning record are the game's own; only the finish and fail
/// triggers are watched on the way, so every ball plays exactly as in the game.
class CourseReport {
 public:
  struct Options {
    std::filesystem::path dataDir;
    std::vector<int> levels;  ///< LevelIds; empty: all 18
    int balls = 200;          ///< per level and scale
    std::vector<float> scales{1.0f};
    uint64_t seed = 1;
    /// Seconds between two drops on a level; below 0: ballSpawnTime of the tuning record.
    float interval = -1;
  };

  /// One level at one scale. Shares are fractions of `balls`.
  struct Row {
    int level = 0;
    std::string name;
    float scale = 1;
    int balls = 0;
    int low = 0, high = 0, fail = 0, timeout = 0;
    /// Mean seconds from drop to finish over the balls that reached one (0: none did).
    double meanTime = 0;
    /// Mean payout multiplier per ball: low 1, high 1.5, timeout 0.2, fail 0.
    double MeanPayout() const;
  };

  static constexpr double kLowPay = 1.0, kHighPay = 1.5, kTimeoutPay = 0.2;

  explicit CourseReport(Options options) : options_(std::move(options)) {}

  /// Runs every scale in turn. Throws LoadError when the data cannot be loaded.
  std::vector<Row> Run();

  static void PrintTable(const std::vector<Row>& rows, std::FILE* out);
  static void PrintCsv(const std::vector<Row>& rows, std::FILE* out);

 private:
  std::vector<Row> RunScale(float scale);
  Options options_;
};

}  // namespace sf
