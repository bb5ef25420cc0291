// Reading the bytes of a local include without waiting on it and without
// taking more memory than the file is worth: only regular files up to a size
// are read; folders, devices, FIFOs and sockets are refused before a byte is
// read, and a FIFO cannot block the open.
#pragma once

#include "model/include/Includes.h"

#include <cstddef>
#include <string>

struct tyLocalRead {
    tyIncludeStatus Status = tyIncludeStatus::Read; // Read: Bytes holds the file
    std::string Bytes;
    std::string Message;
};

tyLocalRead ReadLocalInclude(const std::string& pPath, std::size_t pMaxBytes);
