#pragma once

#include "context.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// A snowflake: a white disc that the player catches to grow. It falls faster and faster and
// comes back above the window once it passes the ground line; the higher the player's level,
// the larger the flakes it comes back with.
class Snow {
  public:
    explicit Snow(Context context);

    // Spawns again above the window with a new size drawn from `current_level`. The rect stays
    // at the window's top-left corner until the next update places it.
    void reset();
    void update(int level);
    // Blits the image, then paints the white disc onto it: a flake shows as a black square
    // in the first frame after each spawn.
    void draw();

    int current_level = 1;
    int size = 0;
    int x = 0;
    double y = 0;
    double speed = 0;
    SurfacePtr surface;
    Rect rect;

  private:
    Context context_;
    bool disc_painted_ = false;
};

}  // namespace kelvara
