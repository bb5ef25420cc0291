// Display helpers of the grids and the services window.
#include "model/uTools.h"

std::string IIF(bool pCond, const std::string& pTrue, const std::string& pFalse)
{
    return pCond ? pTrue : pFalse;
}

std::string Boolean2Str(bool pBool)
{
    return pBool ? "True/Yes" : "False/No";
}
