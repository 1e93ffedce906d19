/*
 * Asks fontconfig for the closest installed font and returns its file path, or nothing at
 * whichever step fails.
 */
#include "platform/system_font.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace kelvara {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

std::optional<std::string> find_system_font(const std::string& family) {
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern) {
        return std::nullopt;
    }
    // FcFontMatch needs both substitutions done first: the configuration's rules, such as aliases,
    // then defaults for what the pattern leaves unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        file == nullptr) {
        return std::nullopt;
    }
    // The path belongs to match, so it is copied out before match is destroyed.
    return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace kelvara
