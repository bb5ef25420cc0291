// The include editor.
#pragma once

#include "model/uTypes.h"

class QWidget;

// Shows the include dialog filled from pInclude; on OK writes the fields back
// with their presence flags and returns true, otherwise leaves pInclude as it
// was and returns false.
bool EditInclude(tyInclude& pInclude, QWidget* pParent = nullptr);
