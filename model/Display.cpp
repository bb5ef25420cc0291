// Display form of Booleans for the services window.
#include "model/uTools.h"

std::string Boolean2Str(bool pBool)
{
    return pBool ? "True/Yes" : "False/No";
}
