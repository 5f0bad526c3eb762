/*
 * Follows the first touch from frame to frame and turns it into a purchase, a mark or a sale.
 * Update remembers the object found where the touch began; when the touch ends, TouchEnded looks
 * again and passes the target on by its layer. isSelling, curSellingWeapon, selectTime and
 * hiddenParts_ describe one marked weapon at a time, so Unmark must run before Mark takes the
 * next. Prices, money and the placing of weapons belong to other components, which are looked up
 * at each use.
 */
#include "progression/InteractWeapons.h"

#include "core/PlayStatistics.h"
#include <algorithm>
#include <climits>

#include "core/Catalogue.h"
#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "services/ScoreFeedback.h"
#include "services/SoundSystem.h"
#include "services/SpotFeedback.h"
#include "services/WindowPanel.h"
#include "progression/TutorialState.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace sf {

namespace {

// Null when the weapon has no radius child or that child carries no picture; ShowRadius then does
// nothing.
SpriteRenderer* RadiusDisplay(const GameObject& weapon) {
  GameObject* radius = weapon.FindChild(names::kRadius);
  return radius ? radius->GetComponent<SpriteRenderer>() : nullptr;
}

void ShowRadius(const GameObject& weapon, bool shown) {
  if (SpriteRenderer* r = RadiusDisplay(weapon)) r->visible = shown;
}

}  // namespace

void InteractWeapons::Load(FieldReader& f) {
  f.Ref("cam", cam);
  f.Ref("moneySystem", moneySystem);
  f.Ref("UISystem", UISystem);
  f.OptionalRef("soundSystem", soundSystem);
  f.OptionalRef("spotFeedback", spotFeedback);
  f.OptionalRef("scoreFeedback", scoreFeedback);
  weaponSelling = ReadPicture(f, "weaponSelling");
}

WeaponSystem* InteractWeapons::Weapons() const { return Object().GetComponent<WeaponSystem>(); }

bool InteractWeapons::WindowOpen() const {
  // Without a UISystem object nothing counts as open, so taps go through.
  GameObject* ui = GetScene().Get(UISystem);
  if (!ui) return false;
  if (auto* s = ui->GetComponent<WeaponSelection>(); s && s->GetWeaponSelectionScreenStatus()) return true;
  if (auto* u = ui->GetComponent<UpgradeSystem>(); u && u->CheckOpened()) return true;
  // The settings and offline windows, and the tutorial, sit above the rules.
  if (AnyWindowShown(*ui)) return true;
  if (auto* t = ui->GetComponent<TutorialState>(); t && t->TutorialPlaying()) return true;
  return false;
}

void InteractWeapons::Update(float dt) {
  if (isSelling) selectTime += dt;
  Input& input = GetEngine().GetInput();
  if (input.TouchCount() < 1 || WindowOpen()) return;
  touch = input.GetTouch(0);
  // Kept until the touch ends, when TouchEnded compares it with a second query: a finger that
  // slides from one object to another neither buys nor sells.
  if (touch.phase == TouchPhase::Began) touchedObject = QueryAt(touch.position);
  if (touch.phase == TouchPhase::Ended) TouchEnded();
}

ObjectHandle InteractWeapons::QueryAt(Vec2 screen) {
  auto* camera = ComponentAt<Camera>(GetScene(), cam);
  if (!camera) return {};
  Vec2 p = camera->ScreenToWorld(screen);
  touchPos = {p.x, p.y, 0};
  PhysicsWorld& physics = GetEngine().Physics();
  // One bit per layer that exists: layer numbers 8 and 9, say, give 256 + 512 = 768. A name the
  // physics does not know adds no bit, and a mask left at 0 skips the query.
  uint32_t mask = 0;
  for (std::string_view layer : {names::kWeaponLayer, names::kWeaponSpotLayer})
    if (int l = physics.LayerFromName(layer); l >= 0) mask |= 1u << l;
  touchHit = mask ? physics.OverlapPoint(p, mask, false) : ObjectHandle{};
  return touchHit;
}

void InteractWeapons::TouchEnded() {
  ObjectHandle endedOn = QueryAt(touch.position);
  GameObject* target = GetScene().Get(endedOn);
  if (!target || endedOn != touchedObject) {
    CancelSelection();
    return;
  }
  const std::string& layer = GetEngine().Physics().LayerName(target->Layer());
  auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem);
  if (layer == names::kWeaponSpotLayer) {
    if (sound) sound->PlayWeaponSet();
    BuyWeapon(*target);
  } else if (layer == names::kWeaponLayer) {
    TapOnWeapon(*target);
  }
}

void InteractWeapons::TapOnWeapon(GameObject& weapon) {
  // The time test is strict: a second tap at exactly 0.5 s still starts the wait again, one at 0.6
  // s sells.
  if (isSelling && weapon.Handle() == curSellingWeapon && selectTime > kSellDelay) {
    if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayCoin();
    SellWeapon(weapon);
    // No Unmark on this path: the sale has destroyed the marked weapon, and the next Mark clears
    // hiddenParts_.
    isSelling = false;
    curSellingWeapon = {};
    return;
  }
  if (isSelling) {
    // Needed even when the same weapon is tapped again: otherwise Mark would save the selling
    // picture as curSellingSprite, and the weapon's own picture would be lost.
    Unmark();
  } else {
    isSelling = true;
  }
  selectTime = 0;
  Mark(weapon);
}

void InteractWeapons::Mark(GameObject& weapon) {
  curSellingWeapon = weapon.Handle();
  hiddenParts_.clear();
  int partsOrder = HideParts(weapon, true);
  if (auto* sprite = weapon.GetComponent<SpriteRenderer>()) {
    curSellingSprite = sprite->picture;
    curSellingOrder_ = sprite->sortingOrder;
    sprite->SetPicture(weaponSelling);
    // Above whatever of the weapon still draws: its flame, its beams, a blast.
    sprite->sortingOrder = std::max(sprite->sortingOrder, partsOrder + 1);
  }
  ShowRadius(weapon, true);
}

// Walks the weapon's subtree. isWeapon is true only for the outermost call, which skips the
// weapon's own components because Mark changes that picture itself. Particles and lines keep
// drawing and only count towards the returned order: with a barrel at 3 and a flame at 7 the
// result is 7, and Mark draws the selling picture at 8, or at the weapon's own order if that is
// higher.
int InteractWeapons::HideParts(GameObject& object, bool isWeapon) {
  // Stays INT_MIN when no part draws anything; Mark's + 1 cannot overflow then, and the weapon's
  // own order wins.
  int highest = INT_MIN;
  if (!isWeapon) {
    for (const auto& c : object.Components()) {
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get())) {
        highest = std::max(highest, sprite->sortingOrder);
        // A part that was already hidden is not recorded, so Unmark does not show it; its order
        // still counts.
        if (sprite->visible) {
          sprite->visible = false;
          hiddenParts_.emplace_back(sprite);
        }
      } else if (auto* particles = dynamic_cast<ParticleSystem*>(c.get())) {
        highest = std::max(highest, particles->sortingOrder);
      } else if (auto* line = dynamic_cast<LineRenderer*>(c.get())) {
        highest = std::max(highest, line->sortingOrder);
      }
    }
  }
  for (ObjectHandle h : object.Children()) {
    GameObject* child = GetScene().Get(h);
    // The radius shows while marked; the spot under the weapon comes back on a sale.
    if (!child || (isWeapon && (child->Name() == names::kRadius || child->Name() == names::kWeaponUnused))) continue;
    highest = std::max(highest, HideParts(*child, false));
  }
  return highest;
}

void InteractWeapons::Unmark() {
  GameObject* weapon = GetScene().Get(curSellingWeapon);
  // Done before the weapon is looked up, so the list is emptied even when the marked weapon no
  // longer exists.
  for (const auto& part : hiddenParts_)
    if (SpriteRenderer* sprite = part.Get()) sprite->visible = true;
  hiddenParts_.clear();
  if (!weapon) return;
  if (auto* sprite = weapon->GetComponent<SpriteRenderer>()) {
    sprite->SetPicture(curSellingSprite);
    sprite->sortingOrder = curSellingOrder_;
  }
  ShowRadius(*weapon, false);
}

void InteractWeapons::BuyWeapon(GameObject& weaponSpot) {
  WeaponSystem* weapons = Weapons();
  // A spot of a level that has no kind cannot be filled: keep the money.
  if (!weapons || !weapons->TemplateForSpot(weaponSpot)) return;
  auto* feedback = ComponentAt<SpotFeedback>(GetScene(), spotFeedback);
  Vec2 at = weaponSpot.WorldPosition().XY();
  if (!weapons->GetWeaponAvailability()) {
    Vec2 size;
    if (auto* ring = weaponSpot.GetComponent<SpriteRenderer>(); ring && !ring->picture.Empty())
      size = ring->picture.GetBounds().Size();
    if (feedback) feedback->Refused(at, size);
    return;
  }
  // The price is read before SpawnWeapon, so the charge is the price as it stood before the new
  // weapon.
  if (auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem)) money->SpendMoney(weapons->GetWeaponCost());
  weapons->SpawnWeapon(weaponSpot);
  if (feedback) feedback->Bought(at);
}

void InteractWeapons::SellWeapon(GameObject& weapon) {
  WeaponSystem* weapons = Weapons();
  // The spot must leave the weapon before Destroy, or it would go with it and nothing could be
  // built there again.
  if (GameObject* spot = weapon.FindChild(names::kWeaponUnused)) {
    spot->SetActive(true);
    spot->SetParent(weapon.Parent());
  }
  Vec2 at = weapon.WorldPosition().XY();
  GetScene().Destroy(weapon);
  // A third of the price: 300 / 1.5 * 0.5 = 100. Taken before the weapon system is told of the
  // sale, so it rests on the price at the tap; without a weapon system it is 0.
  double refund = weapons ? weapons->GetWeaponCost() / 1.5 * 0.5 : 0;
  if (auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem)) money->AddMoney(refund, false);
  if (auto* stats = GetEngine().Find<PlayStatistics>()) stats->Refunded(refund);
  if (auto* figures = ComponentAt<ScoreFeedback>(GetScene(), scoreFeedback))
    figures->ShowMoney(refund, at, kRefundColor);
  if (weapons) weapons->SellWeapon();
}

void InteractWeapons::CancelSelection() {
  if (!isSelling) return;
  Unmark();
  isSelling = false;
  curSellingWeapon = {};
}

}  // namespace sf
