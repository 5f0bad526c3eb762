/*
 * Points the player to the cheapest step they can afford by pulsing a ring around it. Start looks
 * up the game's systems and buttons once and builds two markers, a panel for UI buttons and a
 * circle for weapon spots in the world. Each Update then chooses a target afresh, moves the
 * markers only if the choice has changed, and animates the one in use. Start has to run first,
 * since Update does nothing until the ring exists. Choosing only reads the other systems; nothing
 * is bought here.
 */
#include "progression/PurchaseHighlight.h"

#include <algorithm>
#include <cmath>

#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

// CheapestTrack also relies on this: it checks weapon kinds and level ids alike against
// kWeaponCount.
static_assert(kWeaponCount == kLevelCount, "the track buttons share one table shape");

namespace {
constexpr int kSpotRingOrder = 54;  // above spots and weapons, below the spot feedback
constexpr float kRingGrow = 5;      // design units the UI ring swells by at the pulse's top
// These two numbers serve both as the first index of trackButtons_ and as the values compared with
// UpgradeSystem's curOpen, so they must agree with that numbering.
constexpr int kWeaponMenu = 0;
constexpr int kLevelMenu = 1;

// Surplus handles are ignored, and slots without a handle keep an empty reference, so users must
// test each one for null.
template <size_t N>
void ResolveButtons(const Scene& scene, const std::vector<ObjectHandle>& handles,
                    std::array<ComponentRef<Button>, N>& out) {
  for (size_t i = 0; i < N && i < handles.size(); ++i) out[i] = ComponentRef<Button>(ComponentAt<Button>(scene, handles[i]));
}

bool Shown(const Button* b) { return b && b->Object().ActiveInHierarchy(); }
}  // namespace

void PurchaseHighlight::Load(FieldReader& f) {
  f.Ref("moneySystem", moneySystem);
  f.Ref("weaponSystem", weaponSystem);
  f.Ref("levelSystem", levelSystem);
  f.Ref("UISystem", UISystem);
  f.OptionalRef("weaponMenuButton", weaponMenuButton);
  f.OptionalRef("levelMenuButton", levelMenuButton);
  // Both ranges begin above zero because Pulse divides by the period and MoveTo by the ring size.
  period = f.FloatIn("period", period, 0.1f, 10);
  spotRingSize = f.FloatIn("spotRingSize", spotRingSize, 0.05f, 10);
  color = f.GetColor("color", color);
}

void PurchaseHighlight::Start() {
  Scene& scene = GetScene();
  money_ = ComponentRef<MoneySystem>(ComponentAt<MoneySystem>(scene, moneySystem));
  weapons_ = ComponentRef<WeaponSystem>(ComponentAt<WeaponSystem>(scene, weaponSystem));
  levels_ = ComponentRef<LevelSystem>(ComponentAt<LevelSystem>(scene, levelSystem));
  menus_ = ComponentRef<UpgradeSystem>(ComponentAt<UpgradeSystem>(scene, UISystem));
  weaponShop_ = ComponentRef<WeaponUpgrades>(ComponentAt<WeaponUpgrades>(scene, UISystem));
  levelShop_ = ComponentRef<LevelUpgrades>(ComponentAt<LevelUpgrades>(scene, UISystem));
  selection_ = ComponentRef<WeaponSelection>(ComponentAt<WeaponSelection>(scene, UISystem));
  weaponMenuButton_ = scene.Get(weaponMenuButton);
  levelMenuButton_ = scene.Get(levelMenuButton);
  if (selection_) ResolveButtons(scene, selection_->weaponSelectionButtons, kindButtons_);
  if (levels_) ResolveButtons(scene, levels_->levelButtons, levelButtons_);
  if (weaponShop_) {
    ResolveButtons(scene, weaponShop_->upgrade1Buttons, trackButtons_[kWeaponMenu][0]);
    ResolveButtons(scene, weaponShop_->upgrade2Buttons, trackButtons_[kWeaponMenu][1]);
    ResolveButtons(scene, weaponShop_->upgrade3Buttons, trackButtons_[kWeaponMenu][2]);
  }
  if (levelShop_) {
    ResolveButtons(scene, levelShop_->upgrade1Buttons, trackButtons_[kLevelMenu][0]);
    ResolveButtons(scene, levelShop_->upgrade2Buttons, trackButtons_[kLevelMenu][1]);
    ResolveButtons(scene, levelShop_->upgrade3Buttons, trackButtons_[kLevelMenu][2]);
  }
  // Each spot belongs to the level whose root stands nearest to it across the row.
  if (weapons_ && levels_) {
    // Compares horizontal distance only: with roots at x 0 and 10, a spot at x 4 belongs to level
    // 0. On a tie the earlier root wins, and a spot that is gone or finds no root gets -1, which
    // no current level matches. Both lists grow together, even then, so that index i still lines
    // up with boughtWeapons in Choose.
    for (ObjectHandle h : weapons_->weaponsUnused) {
      GameObject* spot = scene.Get(h);
      int32_t nearest = -1;
      float best = 0;
      for (size_t l = 0; spot && l < levels_->levels.size(); ++l)
        if (GameObject* root = scene.Get(levels_->levels[l])) {
          float d = std::abs(root->WorldPosition().x - spot->WorldPosition().x);
          if (nearest < 0 || d < best) nearest = int32_t(l), best = d;
        }
      spots_.push_back(h);
      spotLevels_.push_back(nearest);
    }
  }

  ring_ = &scene.CreateObject("Ring", &Object());
  // The handle outlives the object it names, so Update can ask the scene whether the ring still
  // exists before touching the raw pointers to it and its parts.
  ringHandle_ = ring_->Handle();
  ringRect_ = &ring_->AddComponent<UiRect>();
  ringRect_->stretch = true;
  ringPanel_ = &ring_->AddComponent<Panel>();
  // The ring lies over the button it marks, so it must let the tap through.
  ringPanel_->blocksTouches = false;
  ringPanel_->color = {color.r, color.g, color.b, 0.08f};
  ringPanel_->outlineWidth = 3;
  ringPanel_->cornerRadius = 16;
  ring_->SetActive(false);

  PicturePart circle;
  circle.shape = SpriteShape::Circle;
  // A circle of size 1 lets Pulse set the ring's size directly as its scale.
  circle.size = {1, 1};
  circle.color = {color.r, color.g, color.b, 0.12f};
  circle.outlineColor = color;
  circle.outlineWidth = 0.1f;
  spotRing_ = &scene.CreateObject("SpotRing");
  spotSprite_ = &spotRing_->AddComponent<SpriteRenderer>();
  spotSprite_->SetPicture(Picture::Single(circle));
  spotSprite_->sortingOrder = kSpotRingOrder;
  spotSprite_->visible = false;
}

// A price equal to the money still counts as affordable. Only a strictly lower price replaces the
// best so far, so the first of two equal offers stays: with 50 in hand, offers of 60, 40, 40 and
// 30 leave first the earlier 40, then the 30.
void PurchaseHighlight::Consider(Choice& best, GameObject* target, double price, bool spot) const {
  if (!target || !money_ || price > money_->GetMoneyAmount()) return;
  if (!best.target || price < best.price) best = Choice{target, price, spot};
}

// The cheapest affordable track of menu `menu` (kind or level `id`), offered as
// `leadsThere` (the menu's button) or, with that null, as the track's own buy button.
void PurchaseHighlight::CheapestTrack(Choice& best, int menu, int32_t id, GameObject* leadsThere) const {
  if (id < 0 || id >= kWeaponCount) return;
  // The cast gives both branches the common UpgradeShop type, so the loop below serves either
  // menu.
  const UpgradeShop* shop = menu == kWeaponMenu ? static_cast<const UpgradeShop*>(weaponShop_.Get()) : levelShop_.Get();
  if (!shop) return;
  for (int track = 0; track < 3; ++track) {
    if (shop->TrackLevel(track, id) >= shop->TrackMaxLevel(track, id)) continue;
    // When the offer is a menu button it still carries the track's price, so it competes fairly
    // with a weapon spot. Without one, a buy button that is not on screen becomes null, which
    // Consider turns down.
    Button* buy = trackButtons_[size_t(menu)][size_t(track)][size_t(id)].Get();
    Consider(best, leadsThere ? leadsThere : (Shown(buy) ? &buy->Object() : nullptr), shop->TrackPrice(track, id),
             false);
  }
}

// Works from the most pressing case down: pick a weapon kind, then the tracks of an open menu, and
// only then the wider comparison of spot, menus and other levels. An empty Choice means that no
// marker is shown.
PurchaseHighlight::Choice PurchaseHighlight::Choose() const {
  Choice best;
  if (!levels_ || !weapons_ || !money_) return best;
  int32_t level = levels_->GetCurrentLevel();
  if (level < 0 || level >= kLevelCount) return best;
  int32_t kind = weapons_->GetLevelWeaponID(level);
  if (kind < 0) {
    // The selection is up: choosing a kind costs nothing.
    for (const ComponentRef<Button>& ref : kindButtons_)
      if (Button* b = ref.Get(); b && b->IsEnabled() && Shown(b)) return Choice{&b->Object(), 0, false};
    return best;
  }
  // With no UpgradeSystem, -1 stands for no open menu and the wider comparison runs.
  int32_t open = menus_ ? menus_->curOpen : -1;
  if (open == kWeaponMenu) {
    CheapestTrack(best, kWeaponMenu, kind, nullptr);
    return best;
  }
  if (open == kLevelMenu) {
    CheapestTrack(best, kLevelMenu, level, nullptr);
    return best;
  }
  const Scene& scene = GetScene();
  for (size_t i = 0; i < spots_.size() && i < weapons_->boughtWeapons.size(); ++i) {
    // Passes over spots of other levels and those already bought.
    if (spotLevels_[i] != level || weapons_->boughtWeapons[i]) continue;
    GameObject* spot = scene.Get(spots_[i]);
    if (!spot || !spot->ActiveInHierarchy()) continue;
    // One free spot is enough, since the cost is asked for without naming a spot and would be the
    // same for the next.
    Consider(best, spot, weapons_->GetWeaponCost(), true);
    break;
  }
  // The spot was offered first and the weapon menu comes before the level menu, so equal prices
  // are settled in that order.
  CheapestTrack(best, kWeaponMenu, kind, weaponMenuButton_);
  CheapestTrack(best, kLevelMenu, level, levelMenuButton_);
  // An opened level still without a kind: a free step, one tap away.
  for (int32_t l = 0; l < kLevelCount; ++l)
    if (Button* b = levelButtons_[size_t(l)].Get(); l != level && b && b->IsEnabled() && weapons_->GetLevelWeaponID(l) < 0) {
      // At price 0 this displaces any offer that costs something.
      Consider(best, &b->Object(), 0, false);
      break;
    }
  return best;
}

// Records the choice for the comparison in Update, then shows the panel ring or the spot ring,
// never both.
void PurchaseHighlight::MoveTo(const Choice& c) {
  target_ = c.target;
  targetPrice_ = c.price;
  targetIsSpot_ = c.spot;
  if (!c.target || c.spot) {
    ring_->SetActive(false);
    // Brings the ring back under this object, so that it no longer hangs under a button it has
    // stopped marking and would be removed with.
    if (ring_->Parent() != &Object()) ring_->SetParent(&Object());
  } else {
    ring_->SetParent(c.target);
    // Reparenting keeps the world transform; a UI child's position is its offset in the
    // parent's box, and the ring sits right on its target.
    ring_->SetLocalPosition({0, 0, 0});
    ring_->SetActive(true);
  }
  spotSprite_->visible = c.target && c.spot;
  if (c.target && c.spot) {
    Vec3 p = c.target->WorldPosition();
    spotRing_->SetWorldPosition({p.x, p.y, 0});
    // A spot whose ring widened into a tag for a long price: the ring widens with it,
    // keeping the same room around it.
    spotStretch_ = 1;
    if (auto* tag = c.target->GetComponent<SpriteRenderer>(); tag && !tag->picture.Empty()) {
      Vec2 size = tag->picture.GetBounds().Size();
      // The tag's extra width over its height is added to the ring's diameter, then expressed as a
      // factor of it. With a ring size of 1, a tag 3 wide and 1 high gives (3 - 1 + 1) / 1 = 3,
      // while a round 1 by 1 spot gives 1. The lower limit keeps a narrow picture from squeezing
      // the ring.
      spotStretch_ = std::max(1.0f, (size.x - size.y + spotRingSize) / spotRingSize);
    }
  }
}

void PurchaseHighlight::Update(float dt) {
  // The ring hangs under its target: should that ever be removed, the ring goes with it.
  if (!ring_ || !GetScene().Exists(ringHandle_)) return;
  clock_ += dt;
  // Keeps the clock small so that a float can still resolve each frame's step. Taking the
  // remainder by the period preserves the phase, so the pulse does not jump: with a period of 2,
  // 2000.5 becomes 0.5.
  if (clock_ > period * 1000) clock_ = std::fmod(clock_, period);
  Choice c = Choose();
  // The price is compared too, because a spot's tag can change width with its price while the
  // target stays the same.
  if (c.target != target_ || c.spot != targetIsSpot_ || c.price != targetPrice_) MoveTo(c);
  Pulse();
}

void PurchaseHighlight::Pulse() {
  // Maps the sine from -1..1 to 0..1, one full wave per period; at clock 0 the pulse stands
  // halfway, at 0.5.
  float s = 0.5f + 0.5f * std::sin(clock_ / period * 6.2831853f);
  if (target_ && !targetIsSpot_) {
    // The margin is negative so that the stretched ring reaches beyond its target, by 2 units at
    // the low point and 7 at the top.
    ringRect_->margin = -(2 + kRingGrow * s);
    ringPanel_->outlineColor = {color.r, color.g, color.b, 0.55f + 0.45f * s};
  }
  if (target_ && targetIsSpot_) {
    // The diameter swings between 1 and 1.18 times the set size, and the stretch for a wide tag
    // applies to the width alone.
    float d = spotRingSize * (1 + 0.18f * s);
    spotRing_->SetLocalScale({d * spotStretch_, d, 1});
    spotSprite_->color = {1, 1, 1, 0.6f + 0.4f * s};
  }
}

}  // namespace sf
