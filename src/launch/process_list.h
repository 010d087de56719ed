// A snapshot of the running programs, each known by the lower-case long path of its program file,
// so the launcher can mark running entries and switch to a running copy instead of starting one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

struct ProcessRecord {
    std::uint32_t processId = 0;
    std::string baseName;  // lower case, e.g. "explorer.exe"
    std::string longPath;  // lower case; empty when the long form could not be obtained
};

// What the snapshot asks of the system.
class ProcessSystem {
public:
    struct ModuleNames {
        std::string baseName;
        std::string fileName;
    };
    virtual ~ProcessSystem() = default;
    // Running process identifiers in the system's order, all of them.
    virtual std::vector<std::uint32_t> ProcessIds() = 0;
    // Names of the process's first module (its program file); none when it cannot be read.
    virtual std::optional<ModuleNames> FirstModule(std::uint32_t processId) = 0;
    // The long form of a path; none when there is none (the path does not exist, say).
    virtual std::optional<std::string> LongPath(const std::string& path) = 0;
    // Lower case, a character at a time.
    virtual std::string Lower(const std::string& text) = 0;
};

// Paths are converted through the file system, which is slow (under Wine a long path costs
// milliseconds), so conversions are remembered: a path that had a long form keeps it, and one that
// had none is tried again after the next Refresh, when its program may have been installed.
class ProcessList {
public:
    explicit ProcessList(std::unique_ptr<ProcessSystem> system) : system_(std::move(system)) {}

    // Rebuilds the snapshot; queries never look at the live system.
    void Refresh();

    // Records whose long path matches `path`; -1 when the path cannot be converted.
    int CountInstances(const std::string& path) const;
    // Position of the first matching record; -1 for none or an unconvertible path.
    int FirstIndexOf(const std::string& path) const;
    // Replaces `out` with copies of the matching records in list order; leaves it untouched when
    // the path cannot be converted.
    void CollectInstances(const std::string& path, std::vector<ProcessRecord>& out) const;

    const std::vector<ProcessRecord>& Records() const { return records_; }
    // How often the snapshot was taken: answers are the same while this stays the same.
    std::uint64_t Generation() const { return generation_; }

private:
    // The lower-case long path that records are compared with; none when there is no long form.
    std::optional<std::string> Convert(const std::string& path) const;

    std::unique_ptr<ProcessSystem> system_;
    std::vector<ProcessRecord> records_;
    std::uint64_t generation_ = 0;
    mutable std::unordered_map<std::string, std::optional<std::string>> conversions_;
};

// The system answers how many identifiers it wrote into a buffer of a given capacity (none when it
// failed), without saying whether more would have come: a full buffer may have been too small.
using ProcessIdQuery = std::function<std::optional<size_t>(std::uint32_t* buffer, size_t capacity)>;
// Every running process identifier, asking again with a larger buffer while the answer fills it;
// empty when the system fails to answer.
std::vector<std::uint32_t> AskAllProcessIds(const ProcessIdQuery& ask);

// Of a process's unowned visible top-level windows in z-order, described by whether each has
// WS_EX_APPWINDOW: the position of its main window. With several, the last app window, else the
// first; -1 with none.
int ChooseMainWindow(const std::vector<bool>& isAppWindow);

}  // namespace zelk
