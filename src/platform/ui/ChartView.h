#pragma once
#include <cstdint>
#include <string_view>

#include "platform/render/LineChart.h"
#include "platform/scene/Component.h"

namespace sf {

/// A line chart in a UI box. The component that owns the figures sets the chart; the
/// drawing backend draws it at the box's pixel size, again only after a change or a
/// new window size. The chart's margins and tick gaps are in design units here, its
/// words `textSize` (ticks) and `legendSize` (the bold legend) design px.
class ChartView : public ComponentBase<ChartView> {
 public:
  static constexpr std::string_view kTypeName = "ChartView";
  float textSize = 16;
  float legendSize = 17;

  void SetChart(LineChart chart) {
    chart_ = std::move(chart);
    ++version_;
  }
  const LineChart& Chart() const { return chart_; }
  /// Grows with every SetChart: the drawing's cue to draw afresh.
  uint64_t Version() const { return version_; }
  void Load(FieldReader& f) override;

 private:
  LineChart chart_;
  uint64_t version_ = 0;
};

}  // namespace sf
