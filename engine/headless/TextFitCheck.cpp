/*
 * Turns the label boxes of a frame into readable fault lines: one test compares the ink with the
 * plate, the other the drawn text size with the asked one. The tests are independent, so one label
 * can give two lines, and an empty result means no label broke either limit.
 */
#include "engine/headless/TextFitCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

std::string Box(float x0, float y0, float x1, float y1) {
    std::string s = "[";
    s.append(Number(x0)).append(",").append(Number(y0)).append(" - ");
    s.append(Number(x1)).append(",").append(Number(y1)).append("]");
    return s;
}

}  // namespace

std::vector<std::string> TextFitCheck::Faults(const std::vector<LabelBox>& labels, const Limits& limits) {
    std::vector<std::string> faults;
    for (const LabelBox& l : labels) {
        std::string name = "'";
        name.append(l.text).append("' (").append(l.path).append(")");
        // How far the ink comes past the plate's inner edge, on its worst side.
        float over = std::max({l.plateX0 + limits.margin - l.x0, l.plateY0 + limits.margin - l.y0,
                               l.x1 - (l.plateX1 - limits.margin), l.y1 - (l.plateY1 - limits.margin)});
        // Half a pixel is the rounding of where a picture lands.
        if (over > 0.5f) {
            std::string f = name;
            f.append(": ink ").append(Box(l.x0, l.y0, l.x1, l.y1));
            // Rounded up so that the overshoot is not understated: 1.2 px reads as 2, where Number
            // alone would print 1.
            f.append(" comes ").append(Number(std::ceil(over))).append(" px past the ");
            f.append(Number(limits.margin))
                .append(" px margin of its plate ")
                .append(l.platePath)
                .append(" ");
            f.append(Box(l.plateX0, l.plateY0, l.plateX1, l.plateY1));
            faults.push_back(std::move(f));
        }
        // A label with no asked size has no share to test. With smallest 0.7 and 40 px asked the
        // limit is 28: 27 px is a fault, 29 is not.
        if (l.askedSize > 0 &&
            static_cast<float>(l.fittedSize) < limits.smallest * static_cast<float>(l.askedSize)) {
            std::string f = name;
            f.append(": shrunk to ").append(std::to_string(l.fittedSize)).append(" px of ");
            f.append(std::to_string(l.askedSize)).append(" px asked");
            faults.push_back(std::move(f));
        }
    }
    return faults;
}

}  // namespace engine
