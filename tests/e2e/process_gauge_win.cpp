/*
 * Reads, from outside a Zelk process running under Wine, how many kernel handles it holds and how
 * much private memory its Linux process uses. Handles come from the system-wide handle table
 * fetched through ntdll and filtered by owner process id. Memory comes from procfs files reached
 * through the Z: drive. LinuxProcessOf turns an executable path into the Linux pid that
 * PrivateKilobytes needs, so it is called first.
 */
#include "process_gauge_win.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace zelk::e2e {
namespace {

// The layout of the system's handle table as NtQuerySystemInformation class 16 returns it.
struct HandleEntry {
    ULONG ownerProcessId;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
};
// A count followed by that many entries in the same buffer; entries is indexed past its declared
// single element up to count - 1.
struct HandleTable {
    ULONG count;
    HandleEntry entries[1];
};
constexpr ULONG kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
using QuerySystemInformation = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);

// A whole file read through Wine's Z: drive; procfs files report no size, so read to the end.
std::optional<std::string> ReadHostFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) content.append(buffer, got);
    CloseHandle(file);
    return content;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::optional<size_t> OpenHandleCount(DWORD processId) {
    auto query = reinterpret_cast<QuerySystemInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return std::nullopt;
    std::vector<BYTE> buffer(1 << 16);
    for (;;) {
        ULONG needed = 0;
        const LONG status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        // Grows to the larger of double the size or needed + 4096, e.g. 65536 with needed 70000
        // becomes 131072; once the buffer reaches 256 MiB, a mismatch falls through and yields
        // nothing.
        if (status == kInfoLengthMismatch && buffer.size() < (size_t{1} << 28)) {
            buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status != 0) return std::nullopt;
        break;
    }
    const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
    size_t count = 0;
    // Every entry owned by the process counts, whatever its object type.
    for (ULONG i = 0; i < table->count; ++i)
        if (table->entries[i].ownerProcessId == processId) ++count;
    return count;
}

std::optional<unsigned> LinuxProcessOf(const std::string& exePath) {
    char longPath[MAX_PATH] = {};
    const DWORD length = GetLongPathNameA(exePath.c_str(), longPath, MAX_PATH);
    // The long form lets a short 8.3 path match the command line, compared without case; it falls
    // back to exePath when the conversion fails or does not fit.
    const std::string wanted = Lower(length > 0 && length < MAX_PATH ? std::string(longPath, length) : exePath);
    std::optional<unsigned> found;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA("Z:\\proc\\*", &entry);
    if (find == INVALID_HANDLE_VALUE) return std::nullopt;
    bool several = false;
    do {
        const std::string name = entry.cFileName;
        // Only all-digit entries under /proc are processes.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::optional<std::string> commandLine = ReadHostFile("Z:\\proc\\" + name + "\\cmdline");
        if (!commandLine) continue;
        // Wine gives the process its program's path as the first argument.
        const std::string program = Lower(commandLine->substr(0, commandLine->find('\0')));
        if (program != wanted) continue;
        // A second match marks the result ambiguous, so nothing is returned rather than either
        // pid.
        several = several || found.has_value();
        found = static_cast<unsigned>(std::stoul(name));
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    if (several) return std::nullopt;
    return found;
}

std::optional<size_t> PrivateKilobytes(unsigned linuxProcessId) {
    const std::optional<std::string> rollup = ReadHostFile("Z:\\proc\\" + std::to_string(linuxProcessId) + "\\smaps_rollup");
    if (!rollup) return std::nullopt;
    std::istringstream lines(*rollup);
    std::string line;
    size_t total = 0;
    bool seen = false;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string field;
        size_t kilobytes = 0;
        // Lines like "Private_Dirty:   300 kB" give a name and a number; a line whose second field
        // is not a number is skipped.
        if (!(fields >> field >> kilobytes)) continue;
        // Resident private pages plus swapped ones, e.g. 100 + 300 + 20 = 420.
        if (field == "Private_Clean:" || field == "Private_Dirty:" || field == "Swap:") {
            total += kilobytes;
            seen = true;
        }
    }
    // None of the three fields seen means the file was not the expected rollup.
    if (!seen) return std::nullopt;
    return total;
}

}  // namespace zelk::e2e
