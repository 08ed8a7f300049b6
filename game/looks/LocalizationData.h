#pragma once
#include <string>

// One row of the string table: a key and its text in English, Hindi and Gujarati. Texts may hold
// rich-text colour tags.
struct LocalizationData {
    std::string Key;
    std::string ValueE;
    std::string ValueH;
    std::string ValueG;
};
