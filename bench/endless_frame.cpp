// Times the endless game's heaviest frame against the least any frame of that picture can
// cost: clearing the window and blitting one image per object. Prints the medians and their
// ratio as its last line.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "FSM/statem.hpp"
#include "bench_support.hpp"
#include "context.hpp"
#include "entities/player.hpp"
#include "mode.hpp"
#include "platform/image.hpp"
#include "platform/media_layer.hpp"
#include "platform/screen.hpp"
#include "sound.hpp"
#include "text/font_cache.hpp"

namespace kelvara {
namespace {

constexpr int kWarmUpFrames = 300;
constexpr int kTimedFrames = 1500;

struct Field {
    bool drivers_chosen = bench::choose_dummy_drivers();
    MediaLayer media;
    FontCache fonts;
    Screen screen{1200, 800};
    testing::FakePlatform platform{bench::kInstant};
    StateManager state;
    SoundManager sound{platform};
    GameContext game{{screen, platform, fonts}, state, sound};
    std::shared_ptr<Player> player = std::make_shared<Player>(game);
    Mode mode{game, player};
};

// Every list at its cap at a high level, with no room for anything new to spawn.
void fill_to_the_caps(Field& field) {
    Player& player = *field.player;
    player.current_level = 60;
    player.snow_fall_threshold = 998;
    player.level_up_size = 1'000'000;
    Mode& mode = field.mode;
    for (int flake = 0; flake < 998; ++flake) {
        mode.snow_flakes->emplace_back(field.game);
    }
    for (int rock = 0; rock < 30; ++rock) {
        mode.rocks->emplace_back(field.game);
    }
    const std::vector<std::string_view> kinds{powerup_kind::absorb_rock, powerup_kind::anti_shrink,
                                              powerup_kind::grow_small};
    for (int power_up = 0; power_up < 8; ++power_up) {
        mode.power_ups->emplace_back(field.game, kinds[power_up % kinds.size()]);
    }
    mode.level_reducers->emplace_back(field.game, level_reducer_kind::twenty);
    mode.level_reducers->emplace_back(field.game, level_reducer_kind::seventy);
}

// Neither a rock nor shrinking may end the run, and the ball keeps a middling size.
void keep_playing(Player& player) {
    player.alive = true;
    player.width = player.height = 40;
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Objects>
void blit_each(const Objects& objects, SDL_Surface* window) {
    for (const auto& object : objects) {
        blit(object.surface.get(), window, object.rect.x, object.rect.y);
    }
}

void floor_frame(Field& field) {
    SDL_Surface* window = field.screen.draw_target();
    fill(window, kBlack);
    blit(field.player->surface.get(), window, field.player->rect.x, field.player->rect.y);
    blit_each(*field.mode.snow_flakes, window);
    blit_each(*field.mode.power_ups, window);
    blit_each(*field.mode.level_reducers, window);
    blit_each(*field.mode.rocks, window);
}

void endless_frame(Field& field) {
    keep_playing(*field.player);
    field.platform.now += 16;
    field.mode.endless(field.platform.now, field.sound);
}

int run() {
    Field field;
    field.state.set_app_state(APPSTATE::ENDLESS);
    fill_to_the_caps(field);
    // Spread the objects over the window as in a game that has run for a while.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        endless_frame(field);
    }
    std::vector<double> endless_times;
    std::vector<double> floor_times;
    for (int frame = 0; frame < kTimedFrames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        endless_frame(field);
        endless_times.push_back(milliseconds_since(start));
        start = std::chrono::steady_clock::now();
        floor_frame(field);
        floor_times.push_back(milliseconds_since(start));
    }
    const double endless = median(endless_times);
    const double floor = median(floor_times);
    std::printf("objects: %zu snowflakes, %zu rocks, %zu power-ups, %zu level reducers\n",
                field.mode.snow_flakes->size(), field.mode.rocks->size(),
                field.mode.power_ups->size(), field.mode.level_reducers->size());
    std::printf("endless worst frame: %.2f ms, floor: %.2f ms, ratio: %.1f\n", endless, floor,
                endless / floor);
    return 0;
}

}  // namespace
}  // namespace kelvara

int main() {
    try {
        return kelvara::run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvara_frame_bench: %s\n", error.what());
        return 1;
    }
}
