/*
 * Keeps at most one controller open and leaves the action mapping to pad_holds. Device events fill
 * the empty place, or empty it when the driving pad goes and search again for another.
 */
#include "platform/game_pad.hpp"

namespace kelvara {

GamePad::GamePad() {
    open_first();
}

bool GamePad::follow(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !pad_) {
        // SDL also announces the pads that were there at start-up; those are opened already.
        pad_.reset(SDL_GameControllerOpen(event.cdevice.which));
        return false;
    }
    if (event.type != SDL_CONTROLLERDEVICEREMOVED || !pad_) {
        return false;
    }
    // A removal event carries an instance id, not the device index an added event carries, so the
    // open pad's own instance id is compared.
    const SDL_JoystickID driving =
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_.get()));
    if (event.cdevice.which != driving) {
        return false;
    }
    pad_.reset();
    open_first();
    return true;
}

bool GamePad::holds(GameAction action) const {
    return pad_ && pad_holds(pad_.get(), action);
}

void GamePad::open_first() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    // A pad that fails to open leaves pad_ empty, so the search goes on to the next device.
    for (int device = 0; device < SDL_NumJoysticks() && !pad_; ++device) {
        if (SDL_IsGameController(device) == SDL_TRUE) {
            pad_.reset(SDL_GameControllerOpen(device));
        }
    }
}

}  // namespace kelvara
