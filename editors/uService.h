// The service editor.
#pragma once

#include "model/uTypes.h"

class QWidget;

// Shows the service dialog filled from pService, with pickers over the
// message servers, routers and services of pLandscape (read only). The
// dialog shows the fields that matter for the chosen type; on OK it writes
// those fields back, each with its presence flag as the reader would set it
// for the same attribute, and returns true. Fields the dialog does not show
// keep their values. Otherwise pService stays as it was and the result is
// false. pLandscape may hold pService itself: it is read only while the
// dialog is open, and pService is written in one assignment at the end.
bool EditService(tyService& pService, const tyLandscape& pLandscape, QWidget* pParent = nullptr);
