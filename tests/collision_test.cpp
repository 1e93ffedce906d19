/*
 * Checks that collide judges game objects by their rects, placing pairs by hand so that they
 * either overlap by a single row, column or pixel or merely share an edge.
 */
#include "entities/collision.hpp"

#include <gtest/gtest.h>

#include "entities/levelreducer.hpp"
#include "entities/player.hpp"
#include "entities/powerup.hpp"
#include "entities/rocks.hpp"
#include "entities/snow.hpp"
#include "support/headless_screen.hpp"

namespace kelvara {
namespace {

// The rule itself, rect against rect, is tabled with Rect; here it reaches the objects.
using CollideObjects = testing::HeadlessScreen;

TEST_F(CollideObjects, ThePlayerAndEveryFallingObjectMeetByTheirRects) {
    Player player(context);  // rect 10 x 10 at (595, 690)
    Rock rock(context);
    // The rock's corner lands on (604, 699), the player's last pixel, because right 605 and bottom
    // 700 already lie outside.
    rock.rect.set_topleft(player.rect.right() - 1, player.rect.bottom() - 1);
    EXPECT_TRUE(collide(player, rock));
    rock.rect.set_topleft(player.rect.right(), player.rect.y);
    EXPECT_FALSE(collide(player, rock));

    Snow snow(context);
    snow.rect.set_topleft(rock.rect.x, rock.rect.bottom() - 1);
    EXPECT_TRUE(collide(rock, snow));
    snow.rect.set_topleft(rock.rect.x, rock.rect.bottom());
    EXPECT_FALSE(collide(rock, snow));

    Powerup powerup(context, powerup_kind::absorb_rock);
    // At 15 wide the power-up covers columns 581 to 595, sharing only the player's first.
    powerup.rect.set_topleft(player.rect.x - 14, player.rect.y);
    EXPECT_TRUE(collide(player, powerup));
    LevelReducer reducer(context, level_reducer_kind::twenty);
    reducer.rect.set_topleft(player.rect.x, player.rect.y - 40);
    EXPECT_FALSE(collide(reducer, player));
}

}  // namespace
}  // namespace kelvara
