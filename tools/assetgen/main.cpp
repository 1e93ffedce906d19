// kelvara_assetgen OUTPUT_DIR
//
// Generates every picture and sound of the game into OUTPUT_DIR/images and
// OUTPUT_DIR/sounds. (The font comes from tools/font/make_font.py.) The jobs are
// independent and each one seeds its own random streams, so running them on several
// threads gives the same bytes as running them one by one.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets.h"

namespace fs = std::filesystem;
using namespace kelvara::assetgen;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    // Load the PNG writer once, before any thread may need it.
    IMG_Init(IMG_INIT_PNG);

    std::vector<std::function<void()>> jobs;
    // Songs first: they take longest, so the pictures fill in the gaps at the end.
    for (int i = 0; i < kSongCount; ++i) {
        const std::string name = i < 7 ? "music" + std::to_string(i) + ".wav" : "menu.wav";
        jobs.push_back([=] { writeSong(i, out / "sounds" / name); });
    }
    jobs.push_back([=] {
        writeSnowPickup(out / "sounds" / "snow.wav");
        writePowerupActive(out / "sounds" / "powerup_active.wav");
    });
    jobs.push_back([=] {
        writeIcon(out / "images" / "icon.png");
        writeTitle(out / "images" / "title.png");
        writeMenuBackground(out / "images" / "menu_bg", 15);
    });

    std::atomic<size_t> nextJob{0};
    std::mutex errorLock;
    std::vector<std::string> errors;
    auto worker = [&] {
        for (size_t j = nextJob++; j < jobs.size(); j = nextJob++) {
            try {
                jobs[j]();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorLock);
                errors.push_back(e.what());
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    IMG_Quit();
    for (const std::string& e : errors) {
        std::fprintf(stderr, "kelvara_assetgen: %s\n", e.c_str());
    }
    return errors.empty() ? 0 : 1;
}
