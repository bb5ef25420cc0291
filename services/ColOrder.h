// Column layouts of the services window: which of the 48 service columns the
// view of each service type (and of "*ALL*") shows, and in which order. The
// layouts live in a text file of lines "view TAB key TAB position" (CR LF
// ends) that is created with the built-in defaults when missing and only read
// otherwise; what the user arranges in the window is kept elsewhere
// (services/ColumnSettings.h).
//
// File errors are raised as EInOutError ("<what went wrong>: <file>").
#pragma once

#include "model/uTypes.h"

#include <QString>
#include <string_view>

// The built-in entries: "*ALL*" and the fourteen service types, 48 keys each,
// the shown ones from position 0, the others with -1.
tyColOrders DefaultColOrders();

// The executable's path with its extension replaced by ".col" (".col" is
// appended when it has none).
QString ColOrderFileFor(const QString& pExecutable);

// One line of the file, without its line end. Tolerant: names are taken as
// they stand and a position that is no integer reads as -1.
tyColOrder ParseColOrderLine(std::string_view pLine);

// Every line of the file becomes one entry, empty and malformed lines too.
tyColOrders LoadColOrder(const QString& pFile);

// Writes the entries, one line each, replacing the file's content. A failed
// write leaves no shortened file behind.
void SaveColOrder(const QString& pFile, const tyColOrders& pList);

// Reads the file beside the executable (pBesideExecutable) when something of
// that name exists; otherwise creates it with the defaults. When it cannot be
// created there (a folder the user may not write to, as for a program
// installed system-wide), the same file name in pFallbackFolder is read or
// created instead, so the services window still opens. Returns the layouts;
// pUsedFile receives the file they came from or went to.
tyColOrders InitializeColOrderFile(const QString& pBesideExecutable, const QString& pFallbackFolder,
                                   QString* pUsedFile = nullptr);
