// The program's one random generator: xoshiro256** seeded through SplitMix64. Stored games and
// their digests depend on this exact sequence, so every draw is exactly one step.
#include "platform/random.h"

namespace plat {
namespace {

// The shift count k must lie between 1 and 63, since 0 would shift by 64; it is only called with 7
// and 45.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Generator {
    uint64_t s[4] = {};
    int64_t seed = 0;

    // Each of the four state words takes the next SplitMix64 output from the running counter sm,
    // and the seed is kept exactly as given so RndSeed returns it unchanged.
    void Seed(int64_t value) {
        seed = value;
        uint64_t sm = static_cast<uint64_t>(value);
        for (uint64_t& word : s) {
            sm += 0x9e3779b97f4a7c15ULL;
            uint64_t z = sm;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

// Built once on first use and seeded with 0, so draws made before any SeedRnd follow the sequence
// of seed 0.
Generator& Gen() {
    static Generator gen = [] {
        Generator g;
        g.Seed(0);
        return g;
    }();
    return gen;
}

}  // namespace

void SeedRnd(int64_t seed) { Gen().Seed(seed); }

int64_t RndSeed() { return Gen().seed; }

int Rand(int lo, int hi) {
    if (lo > hi) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    // Reversed bounds are swapped first, and the width is taken in 64 bits so Rand(INT_MIN,
    // INT_MAX) gives 2^32 without overflow; Rand(3, 1) becomes lo 1, range 3, a result in 1..3.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(Gen().Next() % range));
}

double Rnd(double lo, double hi) {
    // The top 53 bits scaled by 2^-53 give a fraction in [0, 1), which is stretched over hi − lo
    // using one draw.
    return lo + static_cast<double>(Gen().Next() >> 11) * 0x1.0p-53 * (hi - lo);
}

}  // namespace plat
