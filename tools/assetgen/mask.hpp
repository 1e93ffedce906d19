#pragma once

#include <cstdlib>
#include <vector>

namespace kelvara::assetgen {

// A bool mask the size of a picture, used to build up shapes before colouring them.
class Mask {
  public:
    Mask(int w, int h) : w_(w), h_(h), bits_(static_cast<size_t>(w) * h, false) {}

    bool get(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[static_cast<size_t>(y) * w_ + x];
    }
    void set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) {
            bits_[static_cast<size_t>(y) * w_ + x] = v;
        }
    }
    // Grows the shape by r pixels in the eight directions (a chunky pixel-art outline).
    Mask grown(int r) const {
        Mask out(w_, h_);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                if (reaches(x, y, r)) {
                    out.set(x, y);
                }
            }
        }
        return out;
    }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    // Whether the shape lies within r pixels of (x, y); the far corners are cut so the
    // outline is rounded, not boxy.
    bool reaches(int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (std::abs(dx) + std::abs(dy) <= r + r / 2 && get(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    }

    int w_, h_;
    std::vector<bool> bits_;
};

}  // namespace kelvara::assetgen
