#include "launch/process_list.h"

#include <algorithm>

namespace zelk {

namespace {

// Far more than a catalogue and a process table together need; a guard against unbounded growth.
constexpr size_t kMaxConversions = 16384;

// A busy server runs a few thousand processes; the buffer starts where most desktops fit and doubles.
constexpr size_t kFirstProcessIdCapacity = 1024;
// Far beyond any process table: a system that keeps filling every buffer is not asked for ever.
constexpr size_t kMaxProcessIdCapacity = size_t{1} << 20;

}  // namespace

void ProcessList::Refresh() {
    ++generation_;
    records_.clear();
    if (conversions_.size() > kMaxConversions) conversions_.clear();
    std::erase_if(conversions_, [](const auto& conversion) { return !conversion.second.has_value(); });
    for (std::uint32_t id : system_->ProcessIds()) {
        const bool seen = std::any_of(records_.begin(), records_.end(),
                                      [id](const ProcessRecord& r) { return r.processId == id; });
        if (seen) continue;
        const std::optional<ProcessSystem::ModuleNames> names = system_->FirstModule(id);
        if (!names) continue;
        ProcessRecord record;
        record.processId = id;
        record.baseName = system_->Lower(names->baseName);
        if (record.baseName.empty()) continue;
        // A program file without a long form stays in the list but never matches an entry.
        record.longPath = Convert(names->fileName).value_or(std::string{});
        records_.push_back(std::move(record));
    }
}

std::optional<std::string> ProcessList::Convert(const std::string& path) const {
    const auto known = conversions_.find(path);
    if (known != conversions_.end()) return known->second;
    std::optional<std::string> longPath = system_->LongPath(path);
    std::optional<std::string> converted;
    if (longPath && !longPath->empty()) converted = system_->Lower(*longPath);
    conversions_.emplace(path, converted);
    return converted;
}

int ProcessList::CountInstances(const std::string& path) const {
    const std::optional<std::string> converted = Convert(path);
    if (!converted) return -1;
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](const ProcessRecord& r) { return r.longPath == *converted; }));
}

int ProcessList::FirstIndexOf(const std::string& path) const {
    const std::optional<std::string> converted = Convert(path);
    if (!converted) return -1;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].longPath == *converted) return static_cast<int>(i);
    }
    return -1;
}

void ProcessList::CollectInstances(const std::string& path, std::vector<ProcessRecord>& out) const {
    const std::optional<std::string> converted = Convert(path);
    if (!converted) return;
    out.clear();
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
                 [&](const ProcessRecord& r) { return r.longPath == *converted; });
}

std::vector<std::uint32_t> AskAllProcessIds(const ProcessIdQuery& ask) {
    std::vector<std::uint32_t> ids;
    for (size_t capacity = kFirstProcessIdCapacity;; capacity *= 2) {
        ids.assign(capacity, 0);
        const std::optional<size_t> filled = ask(ids.data(), capacity);
        if (!filled) return {};
        ids.resize(std::min(*filled, capacity));
        if (*filled < capacity || capacity >= kMaxProcessIdCapacity) return ids;
    }
}

int ChooseMainWindow(const std::vector<bool>& isAppWindow) {
    if (isAppWindow.empty()) return -1;
    if (isAppWindow.size() == 1) return 0;
    for (size_t i = isAppWindow.size(); i-- > 0;) {
        if (isAppWindow[i]) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace zelk
