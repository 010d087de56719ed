// BuildLayout for a catalogue of 1,000 entries in 12 categories.
#include <string>

#include "bench_stats.h"
#include "catalog/app_list.h"
#include "launcher/layout.h"
#include "launcher/tests/test_theme.h"

int main() {
    using namespace zelk;
    AppList apps;
    for (int c = 0; c < 12; ++c) apps.Categories().push_back("Category " + std::to_string(c));
    for (int i = 0; i < 1000; ++i) {
        AppEntry entry;
        entry.name = "A program with a long name " + std::to_string(i);
        entry.category = "category " + std::to_string(i % 13);  // one in 13 names no category
        entry.order = (i * 7919) % 1000;
        apps.Entries().push_back(entry);
    }
    LayoutTheme theme;
    theme.content = test_theme::Declared(10, 40, -11, -31);
    theme.cells = test_theme::Declared(4, 24, -5, -5);

    CategoryItems items;
    std::vector<double> samples;
    int height = 0;
    for (int run = 0; run < 201; ++run) {
        const double start = bench::NowMs();
        height = BuildLayout(theme, apps, LayoutRequest{540, 9, 4}, items);
        samples.push_back(bench::NowMs() - start);
    }
    bench::Report("BuildLayout, 1,000 entries", samples, 1.0);
    std::printf("(content height %d px)\n", height);
    return 0;
}
