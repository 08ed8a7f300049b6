#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

// The stake a quick start plays for, on its button: "Boot $ 1 K", the boot value for the player's
// balance in the coin display, in the player's language. It sits on the text's object and follows
// the balance and the language while it is shown.
class QuickStartStake : public engine::Component {
  public:
    // The string-table row, with "{coins}" where the stake goes.
    static constexpr const char* kKey = "menu_quick_stake";

    // The line for the stored balance and language.
    static std::string Line();
    // Writes Line() into the text beside it.
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<int>::Subscription coins_;
    engine::Event<>::Subscription language_;
};
