#pragma once

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace kelvara::assetgen {

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
class Svf {
  public:
    void set(double cutoff, double resonance) {
        cutoff = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
        g_ = std::tan(kPi * cutoff / kSampleRate);
        k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    // Returns the low-pass output; band and high are kept for callers that need them.
    double process(double v0) {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        band = v1;
        high = v0 - k_ * v1 - v2;
        return v2;
    }
    double band = 0.0;
    double high = 0.0;

  private:
    double g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

}  // namespace kelvara::assetgen
