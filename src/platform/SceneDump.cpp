/*
 * Builds a JSON picture of the live scene by walking it from the top-level objects down, and can
 * write it to a file. ToJson looks up the main camera and the display scale once and hands them
 * down the walk, since world sprites and text need both to be placed on the screen. Entry makes
 * one object's record and adds optional keys only where the object has the matching component or
 * box. The small helpers above it fix how colours, numbers, pictures and actions are written.
 */
#include "platform/SceneDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/Engine.h"
#include "platform/TextBounds.h"
#include "platform/render/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/render/Picture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiRect.h"

namespace sf {

namespace {

using nlohmann::json;

// Channels are clamped to 0..1 and rounded to a byte, so 0.5 gives 127.5, then 128, written "80".
// The buffer holds exactly "#", eight hex digits and the closing zero.
std::string ColorText(Color c) {
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

// Floats as the data writes them (0.22, not 0.2199999988): seven significant digits.
double Num(float v) {
  char buf[32];
  // Printing and reading back follow the same locale, so the decimal separator written here is the
  // one strtod expects.
  std::snprintf(buf, sizeof buf, "%.7g", double(v));
  return std::strtod(buf, nullptr);
}

json Pair(Vec2 v) { return json::array({Num(v.x), Num(v.y)}); }

json PictureJson(const Picture& p) {
  // Indexed by the value of SpriteShape, so the names must stay in the order of that enum.
  static const char* kShapes[] = {"circle", "box", "roundedBox", "polygon"};
  json parts = json::array();
  for (const PicturePart& part : p.parts) {
    json j = {{"shape", kShapes[size_t(part.shape)]}, {"color", ColorText(part.color)}};
    if (part.shape == SpriteShape::Polygon) {
      json points = json::array();
      for (Vec2 v : part.points) points.push_back(Pair(v));
      j["points"] = points;
    } else {
      j["size"] = Pair(part.size);
    }
    // Fields at their zero value are left out; a reader of the dump must take a missing offset or
    // rotation as zero.
    if (part.offset.x != 0 || part.offset.y != 0) j["offset"] = Pair(part.offset);
    if (part.rotation != 0) j["rotation"] = Num(part.rotation);
    if (part.shape == SpriteShape::RoundedBox) j["cornerRadius"] = Num(part.cornerRadius);
    if (part.outlineWidth > 0) {
      j["outlineColor"] = ColorText(part.outlineColor);
      j["outlineWidth"] = Num(part.outlineWidth);
    }
    parts.push_back(j);
  }
  return parts;
}

json ActionsJson(const std::vector<UiAction>& actions) {
  json list = json::array();
  for (const UiAction& a : actions) {
    json j = {{"target", a.target}, {"action", a.action}};
    // A flag decides here, not the value itself, so the key shows whether a value was given.
    if (a.hasValue) j["value"] = a.value;
    if (!a.text.empty()) j["text"] = a.text;
    if (!a.component.empty()) j["component"] = a.component;
    list.push_back(j);
  }
  return list;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.Name();
  // Climbs to the top-level object and puts each parent's name in front, so the result reads from
  // the top down.
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

/// The upright box a world sprite covers where the main camera shows it, in design
/// units, grown to its floor in window pixels as the drawer grows it.
std::optional<UiBox> SpriteBox(const GameObject& o, const SpriteRenderer& sprite, const Camera& camera,
                               float pixelsPerUnit) {
  if (!sprite.visible || sprite.picture.Empty()) return std::nullopt;
  Bounds2 b = sprite.picture.GetBounds();
  Vec2 scale = o.LossyScale();
  // Starts inside out, so the first corner replaces both limits.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  if (sprite.picture.IsRotationInvariant()) {
    // A round picture covers the same box however its object turns.
    Vec2 c = camera.WorldToScreen(o.TransformPoint(b.Center()));
    // Half the scaled size, turned from world to design units. With an orthographicSize of 8 and a
    // viewport 960 high, UnitsPerPixel is 1/60, so a picture 2 wide at scale 1 gets a half width
    // of 60. The absolute value keeps mirrored objects from giving a negative size.
    Vec2 half{b.Size().x * std::abs(scale.x) * 0.5f / camera.UnitsPerPixel(),
              b.Size().y * std::abs(scale.y) * 0.5f / camera.UnitsPerPixel()};
    lo = c - half, hi = c + half;
  } else {
    // All four corners are needed: once the object is turned, any of them can be the outermost on
    // the screen.
    for (Vec2 corner : {b.min, b.max, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.min.y}}) {
      Vec2 p = camera.WorldToScreen(o.TransformPoint(corner));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  // The longer scaled side in window pixels, taken before rotation; FloorGrowth gets this and
  // returns the factor for the whole box.
  float sidePx = std::max(b.Size().x * std::abs(scale.x), b.Size().y * std::abs(scale.y)) / camera.UnitsPerPixel() *
                 pixelsPerUnit;
  float grow = sprite.FloorGrowth(sidePx);
  // Grows about the centre: a box 10 wide with a factor of 1.5 becomes 15 wide, 2.5 more on either
  // side.
  Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * (0.5f * grow);
  return UiBox{c - half, half * 2.0f};
}

json Entry(Engine& engine, const GameObject& o, const Camera* camera, float pixelsPerUnit) {
  json comps = json::array();
  for (const auto& c : o.Components()) comps.push_back(std::string(c->TypeName()));
  json e = {{"path", PathOf(o)},
            {"active", o.ActiveInHierarchy()},
            {"tag", o.Tag()},
            {"layer", engine.Physics().LayerName(o.Layer())},
            {"components", comps}};
  const auto* button = o.GetComponent<Button>();
  // A label wins over the button's caption, even when the label's text is empty.
  if (const auto* label = o.GetComponent<TextLabel>()) e["text"] = label->text;
  else if (button && !button->caption.empty()) e["text"] = button->caption;
  if (button) {
    e["enabled"] = button->IsEnabled();
    e["actions"] = ActionsJson(button->Actions());
    if (!button->RefusedActions().empty()) e["refusedActions"] = ActionsJson(button->RefusedActions());
  }
  const auto* image = o.GetComponent<Image>();
  if (const auto* bar = o.GetComponent<ProgressBar>()) e["fill"] = Num(bar->Fraction());
  else if (image && image->fillMethod != FillMethod::None) e["fill"] = Num(image->FillAmount());
  // Only one picture is written: the image's first, then the button's, then the sprite's.
  if (image) e["picture"] = PictureJson(image->picture);
  else if (button) e["picture"] = PictureJson(button->picture);
  else if (const auto* sprite = o.GetComponent<SpriteRenderer>()) e["picture"] = PictureJson(sprite->picture);
  if (auto box = UiRect::BoxOf(o)) e["rect"] = {Num(box->min.x), Num(box->min.y), Num(box->size.x), Num(box->size.y)};
  const auto* sprite = o.GetComponent<SpriteRenderer>();
  // A sprite on an object that already has a UI box gets no spriteRect, and without a main camera
  // there is nowhere to place one.
  if (sprite && camera && !e.contains("rect"))
    if (auto drawn = SpriteBox(o, *sprite, *camera, pixelsPerUnit))
      e["spriteRect"] = {Num(drawn->min.x), Num(drawn->min.y), Num(drawn->size.x), Num(drawn->size.y)};
  if (auto drawn = TextBounds::Of(o, camera, pixelsPerUnit)) {
    const UiBox& r = drawn->rect;
    e["textRect"] = {Num(r.min.x), Num(r.min.y), Num(r.size.x), Num(r.size.y)};
    e["fontSize"] = Num(drawn->fontSize);
  }
  return e;
}

// Adds the object before its children, which keeps parents ahead in the array. Child handles that
// no longer resolve are skipped.
void Walk(Engine& engine, const GameObject& o, const Camera* camera, float pixelsPerUnit, json& out) {
  out.push_back(Entry(engine, o, camera, pixelsPerUnit));
  for (ObjectHandle h : o.Children())
    if (const GameObject* c = engine.GetScene().Get(h)) Walk(engine, *c, camera, pixelsPerUnit, out);
}

}  // namespace

json SceneDump::ToJson(Engine& engine) {
  json out = json::array();
  const Camera* camera = FindMainCamera(engine.GetScene());
  const DisplayScale* display = engine.Find<DisplayScale>();
  // Without a DisplayScale, one design unit counts as one window pixel.
  float pixelsPerUnit = display ? display->pixelsPerUnit : 1;
  for (const GameObject* o : engine.GetScene().AllLive())
    if (!o->Parent()) Walk(engine, *o, camera, pixelsPerUnit, out);
  return out;
}

bool SceneDump::Write(Engine& engine, const std::filesystem::path& file, std::string& error) {
  std::ofstream f(file);
  // If the file did not open, the dump is not built and the check below reports the error. Missing
  // folders are not created.
  if (f) f << ToJson(engine).dump(1) << "\n";
  if (!f) {
    error = "cannot write the scene dump to " + file.string();
    return false;
  }
  return true;
}

}  // namespace sf
