// The configuration parameter editor.
#pragma once

#include "model/uTypes.h"

class QWidget;

// Shows the parameter dialog filled from pParameter; on OK writes key and
// value back with their presence flags and returns true, otherwise leaves
// pParameter as it was and returns false.
bool EditParameter(tyParameter& pParameter, QWidget* pParent = nullptr);
