// The router editor.
#pragma once

#include "model/uTypes.h"

class QWidget;

// Shows the router dialog filled from pRouter; on OK writes the fields back
// with their presence flags and returns true, otherwise leaves pRouter as it
// was and returns false.
bool EditRouter(tyRouter& pRouter, QWidget* pParent = nullptr);
