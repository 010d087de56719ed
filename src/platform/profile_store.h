// Per-user string store behind the settings: the registry profile in the program, memory in tests.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace zelk {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // Empty when the section holds no such value.
    virtual std::string GetString(const std::string& section, const std::string& key) = 0;
    virtual bool SetString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

class MemoryProfileStore final : public ProfileStore {
public:
    std::string GetString(const std::string& section, const std::string& key) override {
        auto it = values.find({section, key});
        return it == values.end() ? std::string() : it->second;
    }
    bool SetString(const std::string& section, const std::string& key, const std::string& value) override {
        values[{section, key}] = value;
        return true;
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
};

}  // namespace zelk
