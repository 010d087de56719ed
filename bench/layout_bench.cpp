// BuildLayout for a catalogue of 1,000 entries in 12 categories; typing to find an entry in a
// catalogue of 5,000, beside the whole grid's layout of the same catalogue measured in the same run.
#include <string>

#include "bench_stats.h"
#include "catalog/app_list.h"
#include "launcher/keyboard_session.h"
#include "launcher/layout.h"
#include "launcher/tests/test_theme.h"

namespace {

using namespace zelk;

AppList Catalogue(int count) {
    AppList apps;
    for (int c = 0; c < 12; ++c) apps.Categories().push_back("Category " + std::to_string(c));
    for (int i = 0; i < count; ++i) {
        AppEntry entry;
        entry.name = "A program with a long name " + std::to_string(i);
        entry.category = "category " + std::to_string(i % 13);  // one in 13 names no category
        entry.order = (i * 7919) % count;
        apps.Entries().push_back(entry);
    }
    return apps;
}

LayoutTheme BenchTheme() {
    LayoutTheme theme;
    theme.content = test_theme::Declared(10, 40, -11, -31);
    theme.cells = test_theme::Declared(4, 24, -5, -5);
    return theme;
}

// The whole grid, as every showing lays it out.
void MeasureLayout(const AppList& apps, const char* name, double goal) {
    CategoryItems items;
    std::vector<double> samples;
    int height = 0;
    for (int run = 0; run < 201; ++run) {
        const double start = bench::NowMs();
        height = BuildLayout(BenchTheme(), apps, LayoutRequest{540, 9, 4}, items);
        samples.push_back(bench::NowMs() - start);
    }
    bench::Report(name, samples, goal);
    std::printf("(content height %d px)\n", height);
}

// One keystroke: the character taken, the catalogue filtered and the grid laid out over it. The
// first letters match nearly everything, the later ones a handful of entries.
void MeasureTyping(const AppList& apps) {
    const std::string typed = "program 4999";
    std::vector<std::vector<double>> samples(typed.size());
    for (int run = 0; run < 51; ++run) {
        KeyboardSession keyboard;
        CategoryItems items;
        keyboard.LayOut(BenchTheme(), apps, LayoutRequest{540, 9, 4}, items);
        for (size_t k = 0; k < typed.size(); ++k) {
            const double start = bench::NowMs();
            keyboard.OnCharacter(static_cast<unsigned char>(typed[k]));
            keyboard.LayOut(BenchTheme(), apps, LayoutRequest{540, 9, 4}, items);
            samples[k].push_back(bench::NowMs() - start);
        }
    }
    for (size_t k = 0; k < typed.size(); ++k) {
        const std::string name = "keystroke, 5,000 entries: \"" + typed.substr(0, k + 1) + "\"";
        bench::Report(name.c_str(), samples[k], 5.0);
    }
}

}  // namespace

int main() {
    MeasureLayout(Catalogue(1000), "BuildLayout, 1,000 entries", 1.0);
    const AppList large = Catalogue(5000);
    MeasureLayout(large, "baseline: BuildLayout, whole grid, 5,000 entries", 5.0);
    MeasureTyping(large);
    return 0;
}
