#pragma once
#include "game/table/CardValue.h"

namespace testsupport {

// Short names for fixture cards: the suit's letter and the rank, e.g. H(3) is the 3 of hearts,
// C(1) the ace of clubs.
inline CardValue C(int rank) {
    return {1, rank};
}
inline CardValue D(int rank) {
    return {2, rank};
}
inline CardValue H(int rank) {
    return {3, rank};
}
inline CardValue S(int rank) {
    return {4, rank};
}

}  // namespace testsupport
