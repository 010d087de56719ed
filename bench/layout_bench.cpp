// BuildLayout for a catalogue of 1,000 entries in 12 categories.
#include <string>

#include "bench_stats.h"
#include "catalog/app_list.h"
#include "launcher/layout.h"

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
    Placement content;
    content.x1 = 10;
    content.y1 = 40;
    content.x2 = -11;
    content.y2 = -31;
    theme.content = content;
    Placement cells;
    cells.x1 = 4;
    cells.y1 = 24;
    cells.x2 = -5;
    cells.y2 = -5;
    theme.cells = cells;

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
