/*
 * Applies the chosen number notation, stores it and refreshes the texts that depend on it. Created
 * sets the notation from the preferences, and Start then writes the caption. A tap goes through
 * ChangeNotation to Choose, which sets the notation first because the caption is built from the
 * current one.
 */
#include "presentation/NotationSetting.h"

#include "core/BallScoring.h"
#include "core/MoneySystem.h"
#include "persistence/Preferences.h"
#include "persistence/SaveGameSystem.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "progression/PrestigeSystem.h"
#include "progression/UpgradeShop.h"

namespace sf {

const UiActionTable<NotationSetting>& NotationSetting::UiActions() {
  static const UiActionTable<NotationSetting> table = {{"ChangeNotation", &NotationSetting::ChangeNotation}};
  return table;
}

void NotationSetting::Load(FieldReader& f) {
  f.OptionalRef("notationButton", notationButton);
  f.OptionalRef("moneySystem", moneySystem);
}

void NotationSetting::Created() {
  Storage* storage = GetEngine().Find<Storage>();
  // Both services are needed; without them the notation starts as standard and Choose writes
  // nothing.
  keeps_ = storage && GetEngine().Find<SaveGameSystem>();
  Notation n = Notation::Standard;
  if (keeps_) {
    std::string note;
    n = Preferences::Load(*storage, &note).notation;
    if (!note.empty()) Log::Warning("preferences: " + note);
  }
  SetNotation(n);
}

void NotationSetting::Start() { ShowCaption(); }

// Steps by number and wraps: 2 gives 3, and 3 gives (3 + 1) % 4 = 0.
void NotationSetting::ChangeNotation() { Choose(Notation((int(CurrentNotation()) + 1) % 4)); }

void NotationSetting::Choose(Notation notation) {
  SetNotation(notation);
  if (Storage* storage = GetEngine().Find<Storage>(); storage && keeps_) {
    Preferences p;
    p.notation = notation;
    // A failed write is only logged; the choice still holds for this session.
    if (auto status = p.Save(*storage); !status) Log::Error("preferences: not written: " + status.error);
  }
  ShowCaption();
  RedrawAmounts();
}

void NotationSetting::ShowCaption() {
  if (GameObject* o = GetScene().Get(notationButton))
    if (auto* b = o->GetComponent<Button>()) b->caption = std::string(kCaptionPrefix) + std::string(NotationName(CurrentNotation()));
}

void NotationSetting::RedrawAmounts() {
  if (GameObject* m = GetScene().Get(moneySystem)) {
    // Setting the money to itself rewrites its label and every shop's price labels.
    if (auto* money = m->GetComponent<MoneySystem>()) money->SetMoney(money->GetMoneyAmount());
    // The incomes are likewise read and set back unchanged, so the figures stay the same.
    if (auto* scoring = m->GetComponent<BallScoring>()) {
      std::array<double, kLevelCount> incomes = scoring->GetLevelIncomes();
      scoring->SetLevelIncomes(incomes);
    }
  }
  // Unlike the two above, the prestige component is looked up on this object.
  if (auto* prestige = Object().GetComponent<PrestigeSystem>()) prestige->RedrawFigures();
}

}  // namespace sf
