#pragma once

#include <array>

#include "context.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// Greys and browns; a rock takes one at random and keeps it for its life.
inline constexpr std::array<Color, 13> kRockColors{{
    {112, 128, 144},
    {169, 169, 169},
    {105, 105, 105},
    {128, 128, 128},
    {192, 192, 192},
    {101, 67, 33},
    {87, 85, 83},
    {70, 70, 70},
    {115, 105, 92},
    {143, 129, 118},
    {88, 80, 68},
    {108, 122, 137},
    {135, 115, 90},
}};

// A falling block that ends the game on contact unless the player absorbs it. Its size and
// colour are chosen once; every recycle only moves it back above the window.
class Rock {
  public:
    explicit Rock(Context context);

    void reset();
    void update();
    void draw();

    int width = 0;
    int height = 0;
    int x = 0;
    double y = 0;
    double speed = 0;
    SurfacePtr surface;
    Rect rect;

  private:
    Context context_;
};

}  // namespace kelvara
