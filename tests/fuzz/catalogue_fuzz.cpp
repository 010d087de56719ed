// The catalogue file as Settings loads it: any bytes as Zelk_config.xml. What Zelk then writes
// must read back to the same catalogue, and the launcher's layout must cope with it.
#include <cstdint>
#include <string>

#include "catalog/app_list.h"
#include "fuzz_support.h"
#include "launcher/layout.h"
#include "platform/profile_store.h"
#include "platform/settings.h"

namespace {

struct LoadedCatalogue {
    zelk::AppList apps;
    zelk::MemoryProfileStore profile;
    zelk::Settings settings;

    explicit LoadedCatalogue(const std::string& file) {
        settings.Bind(zelk::SettingsBinding{&profile, &apps, file, nullptr});
        settings.ReadConfigFile(file);
        apps.CompleteAfterLoad();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelk;
    const std::string file = fuzz::WriteScratchFile("Zelk_config.xml", data, size);
    LoadedCatalogue first(file);

    CategoryItems items;
    BuildLayout(LayoutTheme{}, first.apps, LayoutRequest{}, items);

    // Saved and loaded again, the catalogue is the same.
    const std::string again = fuzz::ScratchFolder() + "again.xml";
    ZELK_FUZZ_REQUIRE(first.settings.WriteConfigFile(again));
    LoadedCatalogue second(again);
    ZELK_FUZZ_REQUIRE(second.apps.Count() == first.apps.Count());
    ZELK_FUZZ_REQUIRE(second.apps.Categories() == first.apps.Categories());
    for (int i = 0; i < first.apps.Count(); ++i) {
        const AppEntry& a = first.apps.At(i);
        const AppEntry& b = second.apps.At(i);
        ZELK_FUZZ_REQUIRE(a.path == b.path && a.name == b.name && a.category == b.category && a.order == b.order &&
                          a.cmdline == b.cmdline && a.iconpath == b.iconpath && a.iconindex == b.iconindex);
    }
    return 0;
}
