#include "scores/score_record.h"

int Scores::Compare(const Scores* other) const {
    if (other == nullptr) return 1;
    // The difference's low 32 bits would flip sign for stamps more than 2^31 apart (about 68
    // calendar years), which breaks the sort's order; the sign of the comparison never does.
    if (other->Timestamp > Timestamp) return 1;
    if (other->Timestamp < Timestamp) return -1;
    return 0;
}
