// The message server editor.
#pragma once

#include "model/uTypes.h"

class QWidget;

// Shows the message server dialog filled from pMessageServer, with pickers
// over pRouters and pLDAPs (read only); on OK writes the fields back with
// their presence flags and returns true, otherwise leaves pMessageServer as
// it was and returns false.
bool EditMessageServer(tyMessageServer& pMessageServer, const tyRouters& pRouters, const tyLDAPS& pLDAPs, QWidget* pParent = nullptr);
