// The LDAP entry editor.
#pragma once

#include "model/uTypes.h"

class QWidget;

// Shows the LDAP dialog filled from pLDAP; on OK writes the fields back with
// their presence flags and returns true, otherwise leaves pLDAP as it was and
// returns false.
bool EditLDAP(tyLDAP& pLDAP, QWidget* pParent = nullptr);
