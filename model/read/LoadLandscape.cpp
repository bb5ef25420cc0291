/*
 * Reads a landscape file from its bytes, letting the scan hand back the file memory it has already
 * passed.
 */
#include "model/read/FileBytes.h"
#include "model/read/Reader.h"
#include "model/read/SystemMemory.h"
#include "model/uTools.h"

tyLandscape LoadLandscape(const std::string& pFile)
{
    FileBytes lBytes(pFile);
    return ReadLandscapeBytes(lBytes.View(), pFile, AvailableMemory(),
                              [&lBytes](std::size_t pOffset) { lBytes.ReleaseBefore(pOffset); });
}
