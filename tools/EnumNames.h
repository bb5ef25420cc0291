// The enumeration names moved to the model, where the CSV files and
// landscape-diff use them too; this header keeps the tools' include working.
#pragma once

#include "model/EnumNames.h"
