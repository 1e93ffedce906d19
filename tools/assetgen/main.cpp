// kelvara_assetgen OUTPUT_DIR
//
// Generates every picture and sound of the game at its path on the asset list, below
// OUTPUT_DIR. (The font comes from tools/font/make_font.py.) The jobs are independent and
// each one seeds its own random streams, so running them on several threads gives the same
// bytes as running them one by one.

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

#include "asset_paths.hpp"
#include "writers.hpp"

namespace fs = std::filesystem;
using namespace kelvara::assetgen;
namespace asset = kelvara::asset;

namespace {

using Job = std::function<void()>;

static_assert(asset::songs.size() == kPlaylistSongCount);

std::vector<fs::path> menu_background_files(const fs::path& out) {
    std::vector<fs::path> files;
    for (const char* frame : asset::menu_background_frames) {
        files.push_back(out / frame);
    }
    files.push_back(out / asset::menu_background_loop_frame);
    return files;
}

std::vector<Job> make_jobs(const fs::path& out) {
    std::vector<Job> jobs;
    // Songs first: they take longest, so the pictures fill in the gaps at the end.
    for (int i = 0; i < kPlaylistSongCount; ++i) {
        jobs.push_back([=] { write_playlist_song(i, out / asset::songs[i]); });
    }
    jobs.push_back([=] { write_menu_song(out / asset::menu_music); });
    jobs.push_back([=] {
        write_snow_pickup(out / asset::snow_pickup_sound);
        write_powerup_active(out / asset::powerup_active_sound);
    });
    jobs.push_back([=] {
        write_icon(out / asset::icon);
        for (const asset::DesktopIcon& icon : asset::desktop_icons) {
            write_desktop_icon(icon.size, out / icon.path);
        }
        write_title(out / asset::title);
        write_menu_background(menu_background_files(out));
    });
    return jobs;
}

// Runs the jobs on a few threads; returns the error of every job that failed.
std::vector<std::string> run_jobs(const std::vector<Job>& jobs) {
    std::atomic<size_t> next_job{0};
    std::mutex error_lock;
    std::vector<std::string> errors;
    auto worker = [&] {
        for (size_t j = next_job++; j < jobs.size(); j = next_job++) {
            try {
                jobs[j]();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(error_lock);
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
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // Loads the PNG writer once, before any thread may need it.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "kelvara_assetgen: cannot start PNG support: %s\n", IMG_GetError());
        return 1;
    }
    const std::vector<std::string> errors = run_jobs(make_jobs(argv[1]));
    IMG_Quit();
    for (const std::string& e : errors) {
        std::fprintf(stderr, "kelvara_assetgen: %s\n", e.c_str());
    }
    return errors.empty() ? 0 : 1;
}
