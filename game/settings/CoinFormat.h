#pragma once
#include <string>

// The coin display, a rule over values like the boot value for a balance: up to 1,000 the number
// itself ("$ 500"); then thousands ("$ 1.5 K"), lakhs ("$ 1.23 L") and crores ("$ 1 Cr"), each with
// at most two decimals.
std::string GetStringFromCoin(int coins);
