#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A coin balance on screen: the Text on its object shows the balance in the coin format and follows
// every change of it (CoinBalance::OnChanged) while enabled, so it never needs refreshing by hand.
class CoinDisplay : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(int coins);
    engine::Event<int>::Subscription sub_;
};
