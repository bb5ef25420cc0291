// What a tool's save could not keep, and a backup name other than
// "<file>.bak", on standard error with the tool's name in front.
#pragma once

#include "model/write/SafeFile.h"

#include <cstdio>
#include <string>

inline void TellSaveNotes(const char* pTool, const std::string& pFile, const tySaveNotes& pNotes)
{
    if (!pNotes.backup.empty() && pNotes.backup != pFile + ".bak")
        std::fprintf(stderr, "%s: the backup of %s is %s\n", pTool, pFile.c_str(), pNotes.backup.c_str());
    for (const std::string& lWhat : pNotes.notKept)
        std::fprintf(stderr, "%s: %s was saved without %s of the old file\n", pTool, pFile.c_str(), lWhat.c_str());
}
