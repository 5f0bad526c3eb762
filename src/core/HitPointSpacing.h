#pragma once
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiRect.h"

namespace sf {

class BallSystem;
class Camera;
class TextLabel;

/// Keeps the balls' hit-point labels clear, on the object that carries BallSystem: each
/// frame, on a course the camera shows, a ball's label that would run into the course's
/// own labels (a spot's price, a finish's value, its figures) or an older ball's gives
/// way (is not drawn) until there is room again, so every figure shown reads. The older
/// ball keeps its label, so a crowd does not flicker as it moves. The labels under
/// `keepClearOf` (the payout figures) never give way either.
class HitPointSpacing : public ComponentBase<HitPointSpacing> {
 public:
  static constexpr std::string_view kTypeName = "HitPointSpacing";
  /// Design units two labels' boxes may share before one gives way.
  static constexpr float kSlack = 1;

  /// Optional, set in the scene: objects whose labels a ball's label also keeps clear
  /// of while they show (the floating payout figures). Their labels are found once, on
  /// the first frame: a pool of figures made at start, which never grows.
  std::vector<ObjectHandle> keepClearOf;

  void Load(FieldReader& f) override;
  void Update(float dt) override;

 private:
  struct ClearLabel {
    ComponentRef<TextLabel> label;
    bool inUi = false;
  };
  void CollectClear(const GameObject& o);
  void CollectFixed(const GameObject& o, int ballLayer, std::vector<ObjectHandle>& out) const;
  /// By level: the labels of its own (world labels), found once.
  std::vector<std::vector<ObjectHandle>> fixed_;
  std::vector<ClearLabel> clear_;
  bool clearFound_ = false;
  /// The main camera, found again only once it is gone (finding it walks the scene).
  ComponentRef<Camera> camera_;
  std::vector<UiBox> kept_;
};

}  // namespace sf
