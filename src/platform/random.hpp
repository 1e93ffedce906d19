#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kelvara {

// A seedable uniform random source. The draws are made here rather than with the standard
// distributions so that one seed gives the same game on every standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A whole number from a to b, both ends included.
    int range(int a, int b) {
        if (b < a) {
            throw std::invalid_argument("Random::range with an empty range");
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
        return static_cast<int>(a + static_cast<std::int64_t>(below(span)));
    }

    template <class T>
    const T& choice(const std::vector<T>& items) {
        if (items.empty()) {
            throw std::invalid_argument("Random::choice from an empty list");
        }
        return items[below(items.size())];
    }

    // Fisher-Yates: every order is equally likely.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[below(i)]);
        }
    }

  private:
    // Uniform in [0, n) by rejection, so no value is favoured by the modulo.
    std::uint64_t below(std::uint64_t n) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t value = engine_();
        while (value >= limit) {
            value = engine_();
        }
        return value % n;
    }

    std::mt19937_64 engine_;
};

}  // namespace kelvara
