// Realistic landscape files of any size for the benchmarks.
#pragma once

#include <string>

// A landscape file with pServiceCount services of several types (15 to 25
// attributes each, a third with a memo over two lines), one message server per
// ten services, one router per fifty, a few includes and parameters, and a
// workspace tree referring to every service. UTF-8 with a byte-order mark and
// CR LF line ends; some names are not ASCII and some values hold "&amp;".
// The same count always gives the same bytes; 100,000 services make about
// 60 MB.
std::string GenerateLandscapeXml(int pServiceCount);
