// The output of landscape-diff (and the conflicts of landscape-merge): one
// line per difference and field, tab-separated.
#pragma once

#include "model/compare/LandscapeDiff.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// pText with tab, line feed, carriage return and backslash written as \t,
// \n, \r and \\, so that it stays one field of one line.
std::string EscapedField(std::string_view pText);

// kind, repository, key, name, and for a changed record field, old and new
// value (an absent value as an empty field): one line per field of a changed
// record, one line for an added or removed one. False when writing failed.
bool PrintDifferences(const std::vector<tyDifference>& pDifferences, std::FILE* pOut);

// The same lines as a JSON array of objects with the keys kind, repository,
// key, name, and for changed records field, old and new (null when absent).
bool PrintDifferencesJson(const std::vector<tyDifference>& pDifferences, std::FILE* pOut);
