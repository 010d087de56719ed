// Small catalogues built in code for the launcher's tests.
#pragma once

#include <string>
#include <vector>

#include "catalog/app_list.h"

namespace zelk::test_catalogue {

struct EntrySpec {
    std::string name;
    std::string category;
    int order;
};

// The categories are set first, then one AppEntry is appended for each spec in the given order.
// Specs are not checked against the categories.
inline AppList MakeApps(const std::vector<std::string>& categories, const std::vector<EntrySpec>& entries) {
    AppList apps;
    apps.Categories() = categories;
    for (const EntrySpec& spec : entries) {
        AppEntry entry;
        entry.name = spec.name;
        entry.category = spec.category;
        entry.order = spec.order;
        apps.Entries().push_back(entry);
    }
    return apps;
}

}  // namespace zelk::test_catalogue
