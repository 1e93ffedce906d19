// The levels the player reads about, in the tutorial and the help, are those at which the
// game does what they say, counted as the heads-up display counts.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app.hpp"
#include "entities/player.hpp"
#include "spawn_gates.hpp"
#include "support/help_texts.hpp"
#include "ui/tutorial.hpp"

namespace kelvara {
namespace {

// The number after `lead` in `text` when exactly one such number is there.
std::optional<int> the_number_after(const std::string& text, const std::string& lead) {
    const std::regex pattern(lead + R"(\s*(\d+))");
    std::vector<int> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
        found.push_back(std::stoi((*match)[1]));
    }
    if (found.size() != 1) {
        return std::nullopt;
    }
    return found.front();
}

struct TextLevel {
    std::string says;
    Tutorial::Text text;
    std::string lead;
    int gate;
};

TEST(ShownLevels, TheTutorialsTextsNameTheLevelsTheirObjectsComeFrom) {
    using Text = Tutorial::Text;
    const std::vector<TextLevel> cases{
        {"blue power-ups", Text::power_ups,
         "absorb the rock - Level Start:", spawn_gate::power_ups},
        {"green power-ups", Text::power_ups,
         "stop you from shrinking - Level Start:", spawn_gate::two_power_up_kinds},
        // The endless game's level: the tutorial's own phases bring red ones a level earlier.
        {"red power-ups", Text::power_ups,
         "cause you to grow - Level Start:", spawn_gate::every_power_up_kind_endless},
        {"level reducers", Text::level_reducers, "Level Reducers start at level",
         spawn_gate::level_reducers},
    };
    for (const TextLevel& each : cases) {
        const std::string words(Tutorial::words(each.text));
        EXPECT_EQ(the_number_after(words, each.lead), display_level(each.gate))
            << each.says << " in: " << words;
    }
}

// The debug key's jump, as the README's key table and the launcher's help tell it.
TEST(ShownLevels, TheHelpNamesTheLevelTheDebugKeyJumpsTo) {
    const int shown = display_level(App::kLevelJumpLevel);
    const std::string readme = testing::whole_file(KELVARA_README);
    EXPECT_EQ(the_number_after(readme, R"(\n\| 3 \|[^|\n]*level)"), shown) << "README.md";
    const std::string help =
        std::regex_replace(testing::between(testing::launcher_help(), "Keys:", "Game pad:"),
                           std::regex(R"(\s+)"), " ");
    EXPECT_EQ(the_number_after(help, "level"), shown) << "kelvara --help: " << help;
}

}  // namespace
}  // namespace kelvara
