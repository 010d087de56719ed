// Who this process runs as, for the named objects that link Zelk's copies: names made per user, a
// security descriptor that lets no one else open them, and a check that an object found under
// such a name was made by this user and not planted by someone else.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace zelk {

class UserIdentity {
public:
    // Empty (not valid) when the process token cannot be read.
    static UserIdentity OfThisProcess();

    bool IsValid() const { return !user_.empty() && descriptor_ != nullptr; }
    // The user's SID in its text form, "S-1-5-21-...".
    const std::string& SidText() const { return sidText_; }
    // Grants this user, and only this user, every access. Valid while this object lives.
    SECURITY_ATTRIBUTES* OnlyThisUser();
    // Whether the kernel object's owner is this user (or the token's default owner, which objects
    // made by this user's elevated programs carry). An object without an owner is not this user's.
    bool Owns(HANDLE object) const;

private:
    struct LocalFreeDeleter {
        void operator()(void* memory) const { LocalFree(memory); }
    };

    std::vector<BYTE> user_;
    std::vector<BYTE> defaultOwner_;
    std::string sidText_;
    std::unique_ptr<void, LocalFreeDeleter> descriptor_;
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace zelk
