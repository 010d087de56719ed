// The Run value in the registry: HKEY_CURRENT_USER's Run key unless a test names another key.
#pragma once

#include <windows.h>

#include <string>

#include "platform/autostart.h"

namespace zelk {

struct RunValueLocation {
    HKEY root = HKEY_CURRENT_USER;
    std::string key = kRunKey;
    std::string valueName = kRunValueName;
};

class RegistryRunValueStore final : public RunValueStore {
public:
    explicit RegistryRunValueStore(RunValueLocation location = {}) : location_(std::move(location)) {}

    std::optional<std::string> Read() const override;
    bool Write(const std::string& command) override;
    bool Remove() override;

private:
    RunValueLocation location_;
};

}  // namespace zelk
