#pragma once

#include <SDL.h>

namespace kelvara::testing {

// A game controller that exists only in SDL: plugged in on construction, pulled out on
// destruction or by pull_out. Its buttons and axes are SDL's game-controller ones, which SDL
// maps for a virtual controller by itself, so the game sees it as a real pad. SDL must be
// running, and the pad must be pulled out before SDL shuts down.
class VirtualPad {
  public:
    VirtualPad() {
        // SDL ignores pads while none of the program's windows has the keyboard focus, and a
        // window of the dummy video driver never gets it. SDL forgets hints when it shuts down,
        // so this lasts for the one test.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Kelvara test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualPad() { pull_out(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged_in() const { return joystick_ != nullptr; }
    void hold(SDL_GameControllerButton button, bool held = true) {
        SDL_JoystickSetVirtualButton(joystick_, button, held ? SDL_PRESSED : SDL_RELEASED);
    }
    void release(SDL_GameControllerButton button) { hold(button, false); }
    void lean(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void pull_out() {
        if (joystick_ == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == id) {
                SDL_JoystickDetachVirtual(device);
                return;
            }
        }
    }

  private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace kelvara::testing
