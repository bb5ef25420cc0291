#include "model/write/FileAttributes.h"

#include <acl/libacl.h>
#include <cerrno>
#include <string_view>
#include <sys/acl.h>
#include <sys/xattr.h>

namespace {

// The access control list proper; its default list exists only on folders.
void CopyAccessList(int pFrom, int pTo, std::vector<std::string>& pNotKept)
{
    acl_t lList = ::acl_get_fd(pFrom);
    if (!lList)
        return; // no support on the old file's file system: nothing to keep
    // A list that says no more than the mode needs no copy.
    if (::acl_equiv_mode(lList, nullptr) != 0 && ::acl_set_fd(pTo, lList) != 0)
        pNotKept.emplace_back("the access control list");
    ::acl_free(lList);
}

// The names of the file's extended attributes, NUL-separated.
std::string AttributeNames(int pFd)
{
    for (int lTry = 0; lTry < 4; ++lTry) {
        const ssize_t lSize = ::flistxattr(pFd, nullptr, 0);
        if (lSize <= 0)
            return {};
        std::string lNames(static_cast<std::size_t>(lSize), '\0');
        const ssize_t lGot = ::flistxattr(pFd, lNames.data(), lNames.size());
        if (lGot >= 0) {
            lNames.resize(static_cast<std::size_t>(lGot));
            return lNames;
        }
        if (errno != ERANGE)
            return {};
    }
    return {};
}

bool CopyAttribute(int pFrom, int pTo, const std::string& pName)
{
    for (int lTry = 0; lTry < 4; ++lTry) {
        const ssize_t lSize = ::fgetxattr(pFrom, pName.c_str(), nullptr, 0);
        if (lSize < 0)
            return errno == ENODATA; // gone meanwhile: nothing to keep
        std::string lValue(static_cast<std::size_t>(lSize), '\0');
        const ssize_t lGot = ::fgetxattr(pFrom, pName.c_str(), lValue.data(), lValue.size());
        if (lGot >= 0)
            return ::fsetxattr(pTo, pName.c_str(), lValue.data(), static_cast<std::size_t>(lGot), 0) == 0;
        if (errno != ERANGE)
            return false;
    }
    return false;
}

} // namespace

std::vector<std::string> CopyFileAttributes(int pFrom, int pTo)
{
    std::vector<std::string> lNotKept;
    CopyAccessList(pFrom, pTo, lNotKept);
    const std::string lNames = AttributeNames(pFrom);
    for (std::size_t lAt = 0; lAt < lNames.size();) {
        const std::size_t lEnd = lNames.find('\0', lAt);
        const std::string lName = lNames.substr(lAt, lEnd - lAt);
        lAt = lEnd == std::string::npos ? lNames.size() : lEnd + 1;
        // The access control lists went above, through their own interface.
        if (lName.empty() || lName.rfind("system.posix_acl_", 0) == 0)
            continue;
        if (!CopyAttribute(pFrom, pTo, lName))
            lNotKept.push_back("the extended attribute " + lName);
    }
    return lNotKept;
}
