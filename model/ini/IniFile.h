// The sections and keys of an ini file's text, as Windows reads them: section
// names and keys ignore letter case, the last of two equal keys wins, lines
// end in CR LF or LF, and lines starting with ";" are comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Views into the text given to ParseIni, which must outlive them.
struct tyIniLine {
    std::string_view Key;   // as written, trimmed
    std::string_view Value; // everything after the first "=", trimmed
};

struct tyIniSection {
    std::string Name;             // as first written, trimmed
    std::vector<tyIniLine> Lines; // in file order, duplicates included
};

// Sections in the order of their first header; a section written twice is
// one section holding the lines of both. Lines before the first section
// header, lines without "=" and lines with an empty key belong to no key and
// are dropped.
std::vector<tyIniSection> ParseIni(std::string_view pText);

// The section whose name equals pName ignoring ASCII letter case, or nullptr.
const tyIniSection* FindSection(const std::vector<tyIniSection>& pSections, std::string_view pName);
