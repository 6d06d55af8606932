// The one seeded random generator of the program. Every draw is exactly one engine step, so a seed
// gives the same sequence on every machine and compiler.
#pragma once
#include <cstdint>

namespace plat {

void SeedRnd(int64_t seed);
int64_t RndSeed();

// Integer in the inclusive range [lo, hi]; reversed bounds are swapped. One step per call.
int Rand(int lo, int hi);

// Float in [lo, hi). One step per call.
double Rnd(double lo = 0.0, double hi = 1.0);

}  // namespace plat
