#pragma once

#include <cstdint>

namespace kelvara::assetgen {

// SplitMix64. Our own generator instead of <random> distributions, whose output differs
// between standard library versions: the assets must come out byte-identical everywhere.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform integer in [0, n).
    int below(int n) { return static_cast<int>(uniform() * n); }
    bool chance(double p) { return uniform() < p; }
    // Noise sample in [-1, 1).
    double noise() { return 2.0 * uniform() - 1.0; }

  private:
    uint64_t state_;
};

// Mixes several numbers into one seed, so each asset part draws from its own stream.
inline uint64_t seed_of(uint64_t a, uint64_t b = 0, uint64_t c = 0) {
    Rng r(a * 0x100000001B3ull ^ (b + 0x51ED27ull) * 0x9E3779B1ull ^ (c + 7) * 0xC2B2AE3Dull);
    r.next();
    return r.next();
}

}  // namespace kelvara::assetgen
