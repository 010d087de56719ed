/*
 * Reads the process token for the user's SID and the token's default owner SID and keeps copies of
 * both. From the user SID it builds the SID's text form and a security descriptor that grants that
 * user alone full access. OnlyThisUser wraps that descriptor in SECURITY_ATTRIBUTES held in the
 * object, and Owns compares a kernel object's owner with either stored SID. Any failure in
 * OfThisProcess leaves a partly filled identity, which IsValid reports as not valid.
 */
#include "startup/user_identity_win.h"

#include <aclapi.h>
#include <sddl.h>

#include "framework/handles_win.h"

namespace zelk {
namespace {

std::vector<BYTE> TokenPart(HANDLE token, TOKEN_INFORMATION_CLASS part) {
    DWORD size = 0;
    // This call passes no buffer, so it only learns the size and fails by design; a size of zero
    // means the part cannot be read.
    GetTokenInformation(token, part, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(token, part, buffer.data(), size, &size)) return {};
    return buffer;
}

// The SID points into the token buffer, which does not outlive OfThisProcess, so its bytes are
// copied out.
std::vector<BYTE> CopySid(PSID sid) {
    if (!sid || !IsValidSid(sid)) return {};
    const BYTE* bytes = static_cast<const BYTE*>(sid);
    return std::vector<BYTE>(bytes, bytes + GetLengthSid(sid));
}

bool SameSid(const std::vector<BYTE>& known, PSID sid) {
    // The empty check keeps EqualSid from being given an empty buffer, so a missing default owner
    // never matches.
    return !known.empty() && EqualSid(const_cast<BYTE*>(known.data()), sid);
}

}  // namespace

UserIdentity UserIdentity::OfThisProcess() {
    UserIdentity identity;
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return identity;
    ScopedHandle token(raw);
    const std::vector<BYTE> user = TokenPart(token.Get(), TokenUser);
    const std::vector<BYTE> owner = TokenPart(token.Get(), TokenOwner);
    // Without the user SID nothing else can be built; the default owner is optional.
    if (user.empty()) return identity;
    identity.user_ = CopySid(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
    if (!owner.empty()) identity.defaultOwner_ = CopySid(reinterpret_cast<const TOKEN_OWNER*>(owner.data())->Owner);
    if (identity.user_.empty()) return identity;

    char* text = nullptr;
    if (!ConvertSidToStringSidA(identity.user_.data(), &text)) {
        // Clearing user_ makes IsValid report false.
        identity.user_.clear();
        return identity;
    }
    identity.sidText_ = text;
    // The conversion allocates the string with LocalAlloc, so it is freed once copied into
    // sidText_.
    LocalFree(text);

    // Protected, so nothing is inherited; one entry, so no one but the user may open the object.
    const std::string descriptor = "D:P(A;;GA;;;" + identity.sidText_ + ")";
    PSECURITY_DESCRIPTOR made = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor.c_str(), SDDL_REVISION_1, &made, nullptr))
        identity.descriptor_.reset(made);
    return identity;
}

SECURITY_ATTRIBUTES* UserIdentity::OnlyThisUser() {
    // bInheritHandle FALSE keeps child processes from inheriting handles created with these
    // attributes.
    attributes_ = SECURITY_ATTRIBUTES{sizeof(attributes_), descriptor_.get(), FALSE};
    return &attributes_;
}

bool UserIdentity::Owns(HANDLE object) const {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
        return false;
    // owner points into the descriptor that GetSecurityInfo allocated, so the descriptor is freed
    // only after the comparison below.
    std::unique_ptr<void, LocalFreeDeleter> held(descriptor);
    return owner && (SameSid(user_, owner) || SameSid(defaultOwner_, owner));
}

}  // namespace zelk
