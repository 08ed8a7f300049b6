#include "game/settings/CoinFormat.h"

#include <charconv>
#include <cmath>

namespace {

// The quotient in 32-bit float, widened, rounded to two decimals with halves to even (the current
// rounding mode of rint), printed in its shortest form.
std::string TwoDecimals(int coins, int divisor) {
    float quotient = static_cast<float>(coins) / static_cast<float>(divisor);
    double rounded = std::rint(static_cast<double>(quotient) * 100.0) / 100.0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, rounded);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string GetStringFromCoin(int coins) {
    // Built by appending: GCC 12 at -O3 warns falsely on "literal" + std::string.
    std::string text = "$ ";
    if (coins <= 1000)
        text += std::to_string(coins);
    else if (coins <= 99999)
        text.append(TwoDecimals(coins, 1000)).append(" K");
    else if (coins <= 9999999)
        text.append(TwoDecimals(coins, 100000)).append(" L");
    else
        text.append(TwoDecimals(coins, 10000000)).append(" Cr");
    return text;
}
