// What a replaced file keeps of the one it replaces beyond its mode, owner
// and group: its access control lists and its extended attributes.
#pragma once

#include <string>
#include <vector>

// Copies the access control list and the extended attributes of the file
// open as pFrom to the file open as pTo. Returns, in words, what could not be
// copied because the file system or the process's rights refuse it ("the
// access control list", "the extended attribute user.x"); empty when all was
// kept or there was nothing to keep.
std::vector<std::string> CopyFileAttributes(int pFrom, int pTo);
