#include "entities/collision.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "entities/levelreducer.hpp"
#include "entities/player.hpp"
#include "entities/powerup.hpp"
#include "entities/rocks.hpp"
#include "entities/snow.hpp"
#include "support/headless_screen.hpp"

namespace kelvara {
namespace {

struct Box {
    Rect rect;
};

TEST(Collide, OnlyOverlappingInteriorsCollide) {
    struct Case {
        Rect other;
        bool collides;
    };
    const Box box{{10, 10, 10, 10}};
    const std::vector<Case> cases{
        {{20, 10, 10, 10}, false},  // shares the right edge
        {{0, 10, 10, 10}, false},   // shares the left edge
        {{10, 20, 10, 10}, false},  // shares the bottom edge
        {{20, 20, 10, 10}, false},  // shares a corner only
        {{19, 19, 10, 10}, true},   // shares one pixel
        {{0, 0, 11, 11}, true},     // shares one pixel from the other side
        {{12, 12, 2, 2}, true},     // lies inside
        {{10, 10, 10, 10}, true},   // the same place
        {{12, 12, 0, 5}, false},    // has no width
        {{12, 12, 5, 0}, false},    // has no height
    };
    for (const Case& each : cases) {
        const Box other{each.other};
        EXPECT_EQ(collide(box, other), each.collides) << each.other.x << "," << each.other.y;
        EXPECT_EQ(collide(other, box), each.collides) << each.other.x << "," << each.other.y;
    }
}

using CollideObjects = testing::HeadlessScreen;

TEST_F(CollideObjects, ThePlayerAndEveryFallingObjectMeetByTheirRects) {
    Player player(context);  // rect 10 x 10 at (595, 690)
    Rock rock(context);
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
    powerup.rect.set_topleft(player.rect.x - 14, player.rect.y);
    EXPECT_TRUE(collide(player, powerup));
    LevelReducer reducer(context, level_reducer_kind::twenty);
    reducer.rect.set_topleft(player.rect.x, player.rect.y - 40);
    EXPECT_FALSE(collide(reducer, player));
}

}  // namespace
}  // namespace kelvara
