// What each column of the services grid holds, in words, for the tooltips of
// its header.
#pragma once

#include <QString>

QString ServiceColumnToolTip(int pColumn);
