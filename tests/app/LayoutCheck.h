#pragma once
// Reads a scene dump as a player sees the screen and lists what would trouble one:
// texts that run into each other, out of their box, their window or the screen, texts
// too small to read, a second window over the first, controls drawn over an open
// window or reachable under it, prices and sums that would no longer fit once they
// grow to their widest compact form, a spot's price outside its ring and a ball drawn
// too small to see.
#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <string>
#include <vector>

#include "platform/render/TextMetrics.h"

namespace sf::test {

struct LayoutFault {
  std::string rule;  ///< one of the rule names below
  std::string what;  ///< the objects and figures, for the failure message
};

/// The rules, as the known-failure table names them.
namespace rule {
inline const std::string kTwoWindows = "two windows";
inline const std::string kOverlap = "texts overlap";
inline const std::string kOverIcon = "text over an icon";
inline const std::string kCourseOverlap = "course labels overlap";
inline const std::string kOutOfBox = "text out of its box";
inline const std::string kOutOfWindow = "text out of its window";
inline const std::string kOffScreen = "text off the screen";
inline const std::string kTooSmall = "text too small";
inline const std::string kDrawnOver = "drawn over the window";
inline const std::string kTapUnder = "tap reaches under the window";
inline const std::string kGrowth = "widest amount does not fit";
inline const std::string kOutOfRing = "price out of its ring";
inline const std::string kBallUnseen = "ball drawn too small to see";
}  // namespace rule

/// The windows, by path: each covers what lies under it while it is open.
inline const std::vector<std::string>& WindowPaths() {
  static const std::vector<std::string> paths = {
      "Settings/Window",        "PrestigeWindow",         "PrestigeShop",  "UpgradeMenus/WeaponMenu",
      "UpgradeMenus/LevelMenu", "OfflineWindow",          "WeaponSelection", "Tutorial/TutorialMenu",
      "Tutorial/Overlay",       "Statistics/Window"};
  return paths;
}

namespace layout_detail {

using nlohmann::json;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double Right() const { return x + w; }
  double Bottom() const { return y + h; }
  bool Contains(double px, double py) const { return px >= x && py >= y && px < Right() && py < Bottom(); }
  /// Inside `o`, allowing `slack` design units on each side.
  bool Inside(const Box& o, double slack) const {
    return x >= o.x - slack && y >= o.y - slack && Right() <= o.Right() + slack && Bottom() <= o.Bottom() + slack;
  }
  bool Meets(const Box& o, double slack) const {
    return std::min(Right(), o.Right()) - std::max(x, o.x) > slack &&
           std::min(Bottom(), o.Bottom()) - std::max(y, o.y) > slack;
  }
  Box Intersect(const Box& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    return {l, t, std::max(0.0, std::min(Right(), o.Right()) - l), std::max(0.0, std::min(Bottom(), o.Bottom()) - t)};
  }
};

inline Box BoxOf(const json& a) { return {a[0].get<double>(), a[1].get<double>(), a[2].get<double>(), a[3].get<double>()}; }

inline std::string Str(const Box& b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.1f, %.1f, %.1f, %.1f]", b.x, b.y, b.w, b.h);
  return buf;
}

inline bool Under(const std::string& path, const std::string& root) {
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

inline bool Has(const json& e, const char* component) {
  for (const json& c : e["components"])
    if (c == component) return true;
  return false;
}

/// One live object as the check sees it.
struct Item {
  const json* entry = nullptr;
  std::string path;
  size_t order = 0;     ///< drawing order: later is above
  bool ui = false;      ///< a screen control (has a box)
  Box rect;             ///< its box (UI only)
  Box clip{0, 0, 540, 960};  ///< what the scrolling areas above it leave visible
  bool hasText = false;
  Box text;
  double fontSize = 0;
  bool hasSprite = false;
  Box sprite;  ///< a world sprite's drawn box
};

inline std::vector<Item> Items(const json& dump) {
  std::vector<Item> items;
  std::vector<std::pair<std::string, Box>> scrolls;
  for (size_t i = 0; i < dump.size(); ++i) {
    const json& e = dump[i];
    if (!e.value("active", false)) continue;
    Item it;
    it.entry = &e;
    it.path = e["path"].get<std::string>();
    it.order = i;
    it.ui = e.contains("rect");
    if (it.ui) it.rect = BoxOf(e["rect"]);
    for (const auto& [root, box] : scrolls)
      if (Under(it.path, root) && it.path != root) it.clip = it.clip.Intersect(box);
    if (it.ui && Has(e, "ScrollView")) scrolls.push_back({it.path, it.rect.Intersect(it.clip)});
    if (e.contains("spriteRect")) {
      it.hasSprite = true;
      it.sprite = BoxOf(e["spriteRect"]);
    }
    if (e.contains("textRect")) {
      it.hasText = true;
      it.text = BoxOf(e["textRect"]);
      it.fontSize = e["fontSize"].get<double>();
    }
    items.push_back(it);
  }
  return items;
}

inline bool IsBallLabel(const Item& it) { return !it.ui && it.path.size() > 3 && it.path.ends_with("/HP"); }

/// The amount in a price or a sum, widened to the widest compact form.
inline std::string Widest(const std::string& text) {
  std::string out;
  auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  for (size_t i = 0; i < text.size();) {
    bool sign = text[i] == '$' || text[i] == '+';
    if (!sign || !digit(i + 1)) {
      out += text[i++];
      continue;
    }
    out += text[i++];
    while (digit(i) || (text[i] == '.' && digit(i + 1))) ++i;
    if (i < text.size() && std::string_view("KMBTQ").find(text[i]) != std::string_view::npos) ++i;
    out += "999.99T";
  }
  return out;
}

}  // namespace layout_detail

/// The path of the topmost open window, or "" with none open.
inline std::string TopWindow(const nlohmann::json& dump) {
  std::string top;
  for (const nlohmann::json& e : dump)
    if (e.value("active", false))
      for (const std::string& w : WindowPaths())
        if (e["path"] == w) top = w;
  return top;
}

/// Every fault on the screen `dump` shows, drawn at `pixelsPerUnit` window pixels a
/// design unit (1 at 540 x 960, 0.5 at 270 x 480).
inline std::vector<LayoutFault> CheckLayout(const nlohmann::json& dump, double pixelsPerUnit) {
  using namespace layout_detail;
  std::vector<LayoutFault> faults;
  auto fault = [&](const std::string& r, std::string what) { faults.push_back({r, std::move(what)}); };
  const Box screen{0, 0, 540, 960};
  std::vector<Item> items = Items(dump);

  // The open windows; the topmost is the one the player deals with.
  std::vector<const Item*> windows;
  for (const Item& it : items)
    for (const std::string& w : WindowPaths())
      if (it.path == w) windows.push_back(&it);
  if (windows.size() > 1) {
    std::string names;
    for (const Item* w : windows) names += (names.empty() ? "" : " and ") + w->path;
    fault(rule::kTwoWindows, names);
  }
  const Item* top = windows.empty() ? nullptr
                                    : *std::max_element(windows.begin(), windows.end(),
                                                        [](const Item* a, const Item* b) { return a->order < b->order; });
  // Parts of the screen that belong with a window: the upgrade menus' own toggles.
  auto withWindow = [&](const Item& it) {
    if (!top) return false;
    if (Under(it.path, top->path)) return true;
    return top->path.starts_with("UpgradeMenus/") && Under(it.path, "MenuButtons");
  };
  auto inAnyWindow = [&](const Item& it) {
    return std::any_of(windows.begin(), windows.end(), [&](const Item* w) { return Under(it.path, w->path); });
  };
  // Opaque screen furniture hides the course labels behind it.
  auto hiddenOnCourse = [&](const Item& it) {
    double cx = it.text.x + it.text.w / 2, cy = it.text.y + it.text.h / 2;
    return std::any_of(items.begin(), items.end(), [&](const Item& o) {
      return o.ui && Has(*o.entry, "Panel") && o.rect.Contains(cx, cy) && o.clip.Contains(cx, cy);
    });
  };

  // The texts of the topmost layer: the window's, or with none open all others.
  std::vector<const Item*> texts;
  for (const Item& it : items) {
    if (!it.hasText) continue;
    if (top ? !withWindow(it) : inAnyWindow(it)) continue;
    if (it.ui) {
      // Scrolled partly out of its list: cut by the list, as a list cuts.
      if (!it.text.Inside(it.clip, 0.5)) continue;
    } else {
      if (top || !it.text.Meets(screen, 0) || hiddenOnCourse(it)) continue;
    }
    texts.push_back(&it);
  }

  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Item &a = *texts[i], &b = *texts[j];
      if (!a.text.Meets(b.text, 1.0)) continue;
      fault(a.ui || b.ui ? rule::kOverlap : rule::kCourseOverlap,
            a.path + " \"" + (*a.entry)["text"].get<std::string>() + "\" " + Str(a.text) + " and " + b.path + " \"" +
                (*b.entry)["text"].get<std::string>() + "\" " + Str(b.text));
    }

  // Icons (small pictures) of the same layer that a text runs into.
  for (const Item& icon : items) {
    if (!icon.ui || !Has(*icon.entry, "Image") || icon.rect.w > 96 || icon.rect.h > 96) continue;
    if (top ? !withWindow(icon) : inAnyWindow(icon)) continue;
    for (const Item* t : texts)
      if (t->ui && !Under(t->path, icon.path) && t->text.Meets(icon.rect.Intersect(icon.clip), 1.0))
        fault(rule::kOverIcon, t->path + " \"" + (*t->entry)["text"].get<std::string>() + "\" " + Str(t->text) +
                                   " and " + icon.path + " " + Str(icon.rect));
  }

  // The button a text sits on, if any: its text keeps clear of the button's edge.
  auto buttonOf = [&](const Item& t) -> const Item* {
    const Item* found = nullptr;
    for (const Item& o : items)
      if (o.ui && Has(*o.entry, "Button") && Under(t.path, o.path)) found = &o;
    return found;
  };
  for (const Item* t : texts) {
    const std::string label = t->path + " \"" + (*t->entry)["text"].get<std::string>() + "\" " + Str(t->text);
    if (t->ui && !t->text.Inside(t->rect, 1.5)) fault(rule::kOutOfBox, label + " in " + Str(t->rect));
    if (const Item* b = t->ui ? buttonOf(*t) : nullptr) {
      Box inner{b->rect.x + 3, b->rect.y, b->rect.w - 6, b->rect.h};
      if (t->text.Inside(t->rect, 1.5) && !t->text.Inside(inner, 0))
        fault(rule::kOutOfBox, label + " touches the edge of " + b->path + " " + Str(b->rect));
    }
    if (top && t->ui && Under(t->path, top->path) && !t->text.Inside(top->rect, 0))
      fault(rule::kOutOfWindow, label + " in " + Str(top->rect));
    if (!t->text.Inside(screen, 0)) fault(rule::kOffScreen, label);
    // The smallest readable size; a ball's hit points fit the ball, down to a floor in
    // window pixels.
    bool small = IsBallLabel(*t) ? t->fontSize * pixelsPerUnit < 8 - 1e-3 : t->fontSize < 16 - 1e-3;
    if (small) fault(rule::kTooSmall, label + " at " + std::to_string(t->fontSize) + " px");
    // A price or a sum grown to its widest form: a label shrinks into its box (and must
    // stay readable), a caption must stay on its button.
    const std::string& now = (*t->entry)["text"].get_ref<const std::string&>();
    std::string wide = Widest(now);
    if (t->ui && wide != now) {
      double grown = t->text.w * TextMetrics::Width(wide, 1, true) / std::max(1e-6f, TextMetrics::Width(now, 1, true));
      bool caption = (*t->entry).contains("actions");
      if (caption && grown > t->rect.w + 1.5)
        fault(rule::kGrowth, label + " as \"" + wide + "\" is " + std::to_string(grown) + " wide");
      else if (!caption && grown > t->rect.w && t->fontSize * t->rect.w / grown < 16 - 1e-3)
        fault(rule::kGrowth, label + " as \"" + wide + "\" shrinks to " + std::to_string(t->fontSize * t->rect.w / grown) +
                                 " px");
    }
  }

  // On the course: a spot's price inside its ring, every ball big enough to see.
  std::map<std::string, const Item*> byPath;
  for (const Item& it : items) byPath[it.path] = &it;
  const std::string kPrice = "/Canvas/Cost";
  for (const Item* t : texts) {
    if (t->ui || !t->path.ends_with(kPrice)) continue;
    auto ring = byPath.find(t->path.substr(0, t->path.size() - kPrice.size()));
    if (ring != byPath.end() && ring->second->hasSprite && !t->text.Inside(ring->second->sprite, 0.5))
      fault(rule::kOutOfRing, t->path + " \"" + (*t->entry)["text"].get<std::string>() + "\" " + Str(t->text) +
                                  " in " + Str(ring->second->sprite));
  }
  for (const Item& it : items)
    if (!top && !it.ui && it.hasSprite && it.entry->value("layer", "") == "Ball" && it.sprite.Meets(screen, 0) &&
        std::max(it.sprite.w, it.sprite.h) * pixelsPerUnit < 5 - 1e-3)
      fault(rule::kBallUnseen, it.path + " " + Str(it.sprite));

  if (top) {
    // Whatever is drawn after the window and over it hides part of it.
    size_t end = top->order;
    for (const Item& it : items)
      if (Under(it.path, top->path)) end = std::max(end, it.order);
    for (const Item& it : items) {
      if (it.order <= end || !it.ui || withWindow(it)) continue;
      bool drawn = it.entry->contains("picture") || it.hasText || Has(*it.entry, "Panel");
      if (it.path.starts_with("PurchaseHighlight")) continue;  // the ring points into the window
      if (drawn && it.rect.Intersect(it.clip).Meets(top->rect, 0))
        fault(rule::kDrawnOver, it.path + " " + Str(it.rect) + " over " + top->path);
    }
    // A tap anywhere lands in the window's layer (its controls or a guard). The weapon
    // selection is the exception: it stands in for a course without a kind, and the
    // HUD, the row and the course around it stay live.
    std::map<std::string, std::string> reached;  // what a tap reaches, and where first
    for (double y = 5; y < 960 && top->path != "WeaponSelection"; y += 30)
      for (double x = 5; x < 540; x += 30) {
        const Item* hit = nullptr;
        for (const Item& it : items)
          if (it.ui && it.rect.Contains(x, y) && it.clip.Contains(x, y) &&
              (Has(*it.entry, "Button") || Has(*it.entry, "Panel") || Has(*it.entry, "ScrollView")))
            hit = &it;
        if (hit && withWindow(*hit)) continue;
        std::string what = hit ? hit->path : std::string("the course");
        if (!reached.count(what)) reached[what] = " at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")";
      }
    for (const auto& [what, where] : reached) fault(rule::kTapUnder, what + where + " under " + top->path);
  }
  return faults;
}

}  // namespace sf::test
