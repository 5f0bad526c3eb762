/*
 * Walks the active UI objects top-down, working out box, clip and opacity on the way, and turns
 * the frame's touches into button presses and scrolling. Hit testing uses the same walk, so
 * visiting order decides which control is on top. A touch that begins on a control is stored as a
 * press, which later frames find by touch id and hand to Move and then End. Presses keep handles,
 * looked up again at each use, so an object that no longer resolves is skipped.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/scene/SceneContext.h"
#include "platform/ui/Panel.h"
#include "platform/scene/GameObject.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScrollView.h"

namespace sf {

namespace {

void WalkFrom(const Scene& scene, GameObject& obj, const UiBox& parentBox, const UiBox& clip, float alpha,
              const std::function<void(const UiVisit&)>& visit) {
  UiBox box = UiRect::LayoutIn(obj, parentBox);
  visit(UiVisit{&obj, box, clip, alpha});
  // The scrolling area itself is visited with the outer clip; only what lies below it is cut to
  // its box. Nested areas narrow further: one showing y 100 to 500 around one at 400 to 700 leaves
  // 400 to 500.
  UiBox childClip = obj.GetComponent<ScrollView>() ? clip.Intersect(box) : clip;
  float childAlpha = alpha;
  // Dims the button's children, not its own visit. The factors multiply, so a disabled button
  // inside another gives its children 0.3025.
  if (auto* b = obj.GetComponent<Button>(); b && !b->IsEnabled()) childAlpha *= 0.55f;
  for (ObjectHandle h : obj.Children()) {
    GameObject* c = scene.Get(h);
    if (c && c->ActiveSelf()) WalkFrom(scene, *c, box, childClip, childAlpha, visit);
  }
}

// Depth-first below a non-UI object, until UI roots are met.
void FindUiRoots(const Scene& scene, GameObject& obj, const std::function<void(const UiVisit&)>& visit) {
  // Descent stops here because WalkFrom covers the whole subtree; going on would visit nested UI
  // objects twice.
  if (obj.GetComponent<UiRect>()) {
    UiBox screen{{0, 0}, kDesignSize};
    WalkFrom(scene, obj, screen, screen, 1.0f, visit);
    return;
  }
  for (ObjectHandle h : obj.Children()) {
    GameObject* c = scene.Get(h);
    if (c && c->ActiveSelf()) FindUiRoots(scene, *c, visit);
  }
}

}  // namespace

void UiSystem::Walk(const Scene& scene, const std::function<void(const UiVisit&)>& visit) {
  for (GameObject* o : scene.AllActive())
    if (!o->Parent()) FindUiRoots(scene, *o, visit);
}

GameObject* UiSystem::ControlAt(Vec2 p) const {
  GameObject* hit = nullptr;
  Walk(context_.GetScene(), [&](const UiVisit& v) {
    // Overwriting the hit on every match leaves the last one visited, which is drawn on top. The
    // clip test rejects controls scrolled out of view.
    if (v.box.Contains(p) && v.clip.Contains(p) && UiRect::TakesTouches(*v.object)) hit = v.object;
  });
  return hit;
}

std::optional<Vec2> UiSystem::ScreenPointOf(const GameObject& obj, const Camera* camera) {
  if (auto box = UiRect::BoxOf(obj)) return box->Center();
  if (!camera) camera = FindMainCamera(obj.GetScene());
  if (!camera) return std::nullopt;
  return camera->WorldToScreen(obj.WorldPosition().XY());
}

void UiSystem::ProcessInput(Input& input) {
  // Forgets presses whose touch is gone from the list. A new touch reusing the id would otherwise
  // find the old press and never reach Begin.
  std::erase_if(presses_, [&](const Press& p) {
    return std::none_of(input.AllTouches().begin(), input.AllTouches().end(),
                        [&](const Touch& t) { return t.id == p.touchId; });
  });
  // Copy: Begin marks touches, which must not disturb this loop.
  std::vector<Touch> touches = input.AllTouches();
  for (const Touch& t : touches) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.touchId == t.id; });
    if (t.phase == TouchPhase::Began && it == presses_.end()) {
      // A tap that began and ended within one frame is seen ending on the next one.
      Begin(input, t.id, t.position);
      continue;
    }
    if (it == presses_.end()) continue;
    if (t.phase == TouchPhase::Moved) Move(*it, t.position);
    if (t.phase == TouchPhase::Ended) {
      // End works on the stored press, so it must run before erase invalidates the iterator.
      End(*it, t.position);
      presses_.erase(it);
    }
  }
}

void UiSystem::Begin(Input& input, int touchId, Vec2 pos) {
  GameObject* hit = ControlAt(pos);
  if (!hit) return;
  Press press{touchId, {}, {}, pos, pos};
  bool seeThrough = false;
  // Climbs to the root keeping the nearest button and the nearest scrolling area. A button in a
  // list yields both, and Move decides which gets the touch.
  for (GameObject* o = hit; o; o = o->Parent()) {
    if (!press.button && o->GetComponent<Button>()) press.button = o->Handle();
    if (!press.scroll && o->GetComponent<ScrollView>()) press.scroll = o->Handle();
    if (auto* p = o->GetComponent<Panel>(); p && p->seeThrough) seeThrough = true;
  }
  // A bare tap on a see-through panel presses nothing, under it or on it.
  if (seeThrough && !press.button && !press.scroll) {
    input.MarkSeeThrough(touchId);
    return;
  }
  input.MarkOverUi(touchId);
  if (GameObject* b = context_.GetScene().Get(press.button))
    if (auto* button = b->GetComponent<Button>(); button->IsEnabled()) button->SetPressed(true);
  presses_.push_back(press);
}

void UiSystem::Move(Press& press, Vec2 pos) {
  Scene& scene = context_.GetScene();
  GameObject* scrollObj = scene.Get(press.scroll);
  auto* scroll = scrollObj ? scrollObj->GetComponent<ScrollView>() : nullptr;
  if (scroll && !press.dragging) {
    Vec2 moved = pos - press.start;
    // Only travel along the scroll axis counts. With a vertical area and a threshold of 10, a move
    // of (30, 8) can still be a tap, while (0, 12) starts a drag.
    float along = scroll->axis == ScrollAxis::Horizontal ? moved.x : moved.y;
    if (std::abs(along) > scroll->dragThreshold) {
      press.dragging = true;
      if (GameObject* b = scene.Get(press.button)) b->GetComponent<Button>()->SetPressed(false);
      // Letting go of the button for good means that sliding back onto it cannot click it.
      press.button = {};
      // The threshold's travel scrolls too, so the content stays under the finger.
      scroll->Drag(pos - press.start, context_.Time().unscaledDeltaTime);
      // The next step counts from here: with a threshold of 10, moving from y 100 to 115 drags by
      // 15, then on to 118 by 3.
      press.last = pos;
      return;
    }
  }
  if (press.dragging && scroll) scroll->Drag(pos - press.last, context_.Time().unscaledDeltaTime);
  press.last = pos;
  if (GameObject* b = scene.Get(press.button)) {
    auto* button = b->GetComponent<Button>();
    auto box = UiRect::BoxOf(*b);
    // Sliding off only shows the button released; the press is kept, so sliding back shows it
    // pressed again.
    button->SetPressed(button->IsEnabled() && box && box->Contains(pos));
  }
}

void UiSystem::End(Press& press, Vec2 pos) {
  Scene& scene = context_.GetScene();
  if (GameObject* s = scene.Get(press.scroll)) s->GetComponent<ScrollView>()->Release();
  GameObject* b = scene.Get(press.button);
  if (!b || press.dragging) return;
  auto* button = b->GetComponent<Button>();
  button->SetPressed(false);
  // A button hidden while held does not click.
  if (!b->ActiveInHierarchy()) return;
  auto box = UiRect::BoxOf(*b);
  if (box && box->Contains(pos)) button->Click();
}

}  // namespace sf
