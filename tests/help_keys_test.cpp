#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/game_actions.hpp"
#include "support/help_texts.hpp"

namespace kelvara {
namespace {

using testing::between;
using testing::launcher_help;
using testing::whole_file;

// The key and pad lists of one text that tells players the controls.
struct ControlLists {
    std::string source;
    std::string keys;
    std::string pad;
};

// The first column of the README's key and pad tables: its prose may name a key the table
// lost.
ControlLists readme_lists() {
    ControlLists lists{"README.md", "", ""};
    std::istringstream lines(whole_file(KELVARA_README));
    std::string* table = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("| Key |")) {
            table = &lists.keys;
        } else if (line.starts_with("| Pad |")) {
            table = &lists.pad;
        } else if (!line.starts_with("|")) {
            table = nullptr;
        } else if (table != nullptr) {
            *table += line.substr(1, line.find('|', 1) - 1) + "\n";
        }
    }
    return lists;
}

ControlLists help_lists() {
    const std::string help = launcher_help();
    return {"kelvara --help", between(help, "Keys:", "Game pad:"),
            between(help, "Game pad:", "\n\n")};
}

// The man page's KEYS section as plain text: the tags of its list name the keys, the
// paragraph after them the pad.
ControlLists man_page_lists() {
    std::string section = between(whole_file(KELVARA_MAN_PAGE), ".SH KEYS", "\n.SH ");
    section = std::regex_replace(section, std::regex(R"(\\f[BRIP])"), "");
    section = std::regex_replace(section, std::regex(R"(\\-)"), "-");
    ControlLists lists{"kelvara.6", "", between(section, "\n.PP\n", "\n.")};
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        if (line == ".TP" && std::getline(lines, line)) {
            lists.keys += line + "\n";
        }
    }
    return lists;
}

// Whether `text` names `control` as a whole: "Tab" is not found in "Shift+Tab".
bool names(const std::string& text, const std::string& control, bool ignore_case) {
    const std::string escaped = std::regex_replace(control, std::regex(R"([+()./\\])"), R"(\$&)");
    const auto flags = ignore_case ? std::regex::icase : std::regex::ECMAScript;
    return std::regex_search(
        text, std::regex("(^|[^A-Za-z0-9+])" + escaped + "($|[^A-Za-z0-9+])", flags));
}

// A name may wrap at the end of a line.
std::string one_line(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// "D-pad left and right" (or "/ right") names both D-pad buttons.
std::string spell_out_d_pad(const std::string& pad) {
    return std::regex_replace(one_line(pad), std::regex(R"(D-pad (\w+)( and | or | / )(\w+))"),
                              "D-pad $1$2D-pad $3");
}

bool is_pressed_by(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = key;
    press.key.keysym.mod = modifiers;
    return !pressed_actions(press).empty();
}

// Whether `key` pressed with `modifiers` asks for something other than with none.
bool modifier_changes(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event plain{};
    plain.type = SDL_KEYDOWN;
    plain.key.keysym.sym = key;
    SDL_Event with = plain;
    with.key.keysym.mod = modifiers;
    const PressedActions alone = pressed_actions(plain);
    const PressedActions held = pressed_actions(with);
    for (int action = 0; action < kGameActionCount; ++action) {
        if (alone.has(static_cast<GameAction>(action)) !=
            held.has(static_cast<GameAction>(action))) {
            return true;
        }
    }
    return false;
}

// Every key the game answers, found by trying each key of the keyboard on the key map, alone
// and with Shift or Alt, and named as SDL names keys ("Shift+Tab" for one that a modifier
// turns into another action). Found apart from key_names(), which must agree with it.
std::vector<std::string> keys_the_game_answers() {
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    };
    for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        const std::string name = SDL_GetScancodeName(scancode);
        if (name.empty()) {
            continue;
        }
        for (int action = 0; action < kGameActionCount; ++action) {
            if (key_holds(scancode, static_cast<GameAction>(action))) {
                add(name);
            }
        }
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (is_pressed_by(key, KMOD_NONE)) {
            add(SDL_GetKeyName(key));
        }
        for (const auto& [modifier, prefix] :
             {std::pair<Uint16, std::string>{KMOD_LSHIFT, "Shift+"}, {KMOD_LALT, "Alt+"}}) {
            if (modifier_changes(key, modifier) && is_pressed_by(key, modifier)) {
                add(prefix + SDL_GetKeyName(key));
            }
        }
    }
    // Outside the map: they act in every state, whatever else holds.
    for (const SDL_Keycode key : {kMusicSwitchKey, kPrintTrackKey, kLevelJumpKey}) {
        add(SDL_GetKeyName(key));
    }
    return names;
}

std::vector<std::string> sorted_key_names(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The help's list of keys is the game's: none left out, none made up.
TEST(HelpKeys, TheKeyNamesAreEveryKeyTheGameAnswers) {
    EXPECT_EQ(sorted_key_names(key_names()), sorted_key_names(keys_the_game_answers()));
}

// A key added to the game and left out of any help, or a help that loses a key, fails here.
TEST(HelpKeys, TheReadmeTheHelpAndTheManPageNameEveryKeyAndPadControl) {
    const std::vector<std::string> keys = keys_the_game_answers();
    const std::vector<std::string> pad = pad_control_names();
    ASSERT_FALSE(keys.empty());
    ASSERT_FALSE(pad.empty());
    std::vector<ControlLists> helps{readme_lists(), help_lists()};
    // A build for Windows makes no man page.
    if (!std::string(KELVARA_MAN_PAGE).empty()) {
        helps.push_back(man_page_lists());
    }
    for (const ControlLists& help : helps) {
        SCOPED_TRACE(help.source + "'s keys:\n" + help.keys + "\nand pad:\n" + help.pad);
        for (const std::string& key : keys) {
            EXPECT_TRUE(names(one_line(help.keys), key, false))
                << help.source << " lacks key " << key;
        }
        for (const std::string& control : pad) {
            ASSERT_FALSE(control.empty()) << "a pad button of the game has no name for the help";
            // Case aside: a button's name may open a sentence or a table row.
            EXPECT_TRUE(names(spell_out_d_pad(help.pad), control, true))
                << help.source << " lacks pad control " << control;
        }
    }
}

// The names are the game's own keys: each, read back, presses or holds something.
TEST(HelpKeys, EveryKeyNameIsAKeyTheGameAnswers) {
    const std::vector<std::string> outside_the_map{SDL_GetKeyName(kMusicSwitchKey),
                                                   SDL_GetKeyName(kPrintTrackKey),
                                                   SDL_GetKeyName(kLevelJumpKey)};
    for (const std::string& name : key_names()) {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        std::string key = name;
        if (name.starts_with("Shift+") || name.starts_with("Alt+")) {
            press.key.keysym.mod = name.starts_with("Shift+") ? KMOD_LSHIFT : KMOD_LALT;
            key = name.substr(name.find('+') + 1);
        }
        press.key.keysym.sym = SDL_GetKeyFromName(key.c_str());
        ASSERT_NE(press.key.keysym.sym, SDLK_UNKNOWN) << name;
        const SDL_Scancode held = SDL_GetScancodeFromName(key.c_str());
        bool holds = false;
        for (int action = 0; action < kGameActionCount; ++action) {
            holds = holds || key_holds(held, static_cast<GameAction>(action));
        }
        const bool outside = std::find(outside_the_map.begin(), outside_the_map.end(), name) !=
                             outside_the_map.end();
        EXPECT_TRUE(!pressed_actions(press).empty() || holds || outside) << name;
    }
}

}  // namespace
}  // namespace kelvara
