#pragma once

namespace sf {

/// An upgrade shop whose prices and buttons follow the money: a purchase or a payout
/// asks every shop on the object that carries them to redraw. The shops of the upgrade
/// menus implement it (through their common base).
class ShopRefresh {
 public:
  virtual ~ShopRefresh() = default;
  virtual void RefreshUpgrades() = 0;
};

}  // namespace sf
