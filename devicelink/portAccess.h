#pragma once

#include <string>

namespace lumivane {

// Whether this user may open the device file for reading and writing.
bool MayOpenDevice(const std::string& location);

// What a user refused a port must do about it, or an empty text where the
// system gives no such rule. On Linux the serial devices belong to a group
// (usually "dialout") whose members may open them.
std::string PermissionHint(const std::string& location);

}  // namespace lumivane
