/*
 * Turns the tool's argument list into a RenderOptions, or sets an error text and returns nothing.
 * Arguments are read as name and value pairs, and three tables send each name to the field it
 * sets: text, a plain int, or an int that stays unset unless given. ReadInt is the one number
 * check for both int tables. The checks on required paths, scale range and image mode run only
 * after every pair is read, so command-line order does not matter.
 */
#include "render_options.h"

#include <cstdlib>
#include <map>

namespace zelk {
namespace {

bool ReadInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // long long: a long is 32 bits on Windows and would clamp instead of overflow.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Anything after the digits fails, and so does text with no digits, which leaves end at the
    // start. The range check refuses "99999999999" instead of letting it wrap in the cast.
    if (*end != '\0' || value < -2147483647LL - 1 || value > 2147483647LL) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args, std::string& error) {
    RenderOptions options;
    const std::map<std::string, std::string*> texts = {
        {"--theme", &options.themePackage}, {"--subtheme", &options.subtheme},
        {"--catalog", &options.catalog},    {"--out", &options.output},
        {"--filter", &options.filter}};
    const std::map<std::string, int*> numbers = {
        {"--hover", &options.hover}, {"--running", &options.running}, {"--image-mode", &options.imageMode},
        {"--scale", &options.scalePercent}};
    const std::map<std::string, std::optional<int>*> overrides = {
        {"--size", &options.size}, {"--aspect", &options.aspect}, {"--numx", &options.numx}};

    // Steps two at a time, so args[i + 1] is always taken as a value even when it looks like a
    // name: "--filter --size" sets the filter to "--size". A name given twice keeps its last
    // value.
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        int number = 0;
        if (auto t = texts.find(name); t != texts.end()) {
            *t->second = value;
        } else if (auto n = numbers.find(name); n != numbers.end()) {
            if (!ReadInt(value, number)) {
                error = name + " needs a number, not \"" + value + "\"";
                return std::nullopt;
            }
            *n->second = number;
        } else if (auto o = overrides.find(name); o != overrides.end()) {
            if (!ReadInt(value, number)) {
                error = name + " needs a number, not \"" + value + "\"";
                return std::nullopt;
            }
            *o->second = number;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (options.themePackage.empty() || options.catalog.empty() || options.output.empty()) {
        error = "--theme, --catalog and --out are required";
        return std::nullopt;
    }
    // A scale as a display may have: from 100 % up; the size is at 100 % and grows with it.
    if (options.scalePercent < 100 || options.scalePercent > 500) {
        error = "--scale is a percentage from 100 to 500";
        return std::nullopt;
    }
    if (options.imageMode != 0 && options.imageMode != 1) {
        error = "--image-mode is 0 or 1";
        return std::nullopt;
    }
    return options;
}

}  // namespace zelk
