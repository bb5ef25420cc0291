// Reads the JSON that landscape-dump prints back into a landscape, without
// holding the text or a document of it whole.
#pragma once

#include "model/uTypes.h"

#include <stdexcept>
#include <string>

class EJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Every field and flag landscape-dump prints must be there, with its type,
// and nothing else; raises EJsonError naming the place of the first that is
// not, or the first unknown key and the object holding it.
tyLandscape LandscapeFromJson(const std::string& pText);
// The same for the JSON in file pName ("-": standard input), read in pieces
// rather than whole; raises EInOutError when the file cannot be read.
tyLandscape LandscapeFromJsonFile(const std::string& pName);
