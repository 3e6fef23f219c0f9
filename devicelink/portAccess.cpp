/*
 * Tells whether the current user can open a device file and what to advise when not; the Windows
 * build answers yes and gives no advice.
 */
#include "devicelink/portAccess.h"

#ifdef _WIN32

namespace lumivane {

bool MayOpenDevice(const std::string&)
{
    return true;
}

std::string PermissionHint(const std::string&)
{
    return {};
}

}  // namespace lumivane

#else

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivane {

bool MayOpenDevice(const std::string& location)
{
    // A missing file fails this check too, so false does not by itself prove a lack of rights.
    return ::access(location.c_str(), R_OK | W_OK) == 0;
}

std::string PermissionHint(const std::string& location)
{
#ifdef __linux__
    // This name stays in the advice when the file cannot be examined or its group id has no name.
    std::string group = "dialout";
    struct stat info {};
    if (::stat(location.c_str(), &info) == 0)
        if (const struct group* owner = ::getgrgid(info.st_gid);
            owner != nullptr && owner->gr_name != nullptr)
            group = owner->gr_name;
    return "Serial ports may be opened by the members of the group that owns them (here \"" + group +
           "\"): add yourself with \"sudo adduser $USER " + group + "\", then log out and in again.";
#else
    (void)location;
    return {};
#endif
}

}  // namespace lumivane

#endif
