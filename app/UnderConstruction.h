// The answer of a command that has no function yet: an error box saying
// "Under Construction".
#pragma once

class QWidget;

void ShowUnderConstruction(QWidget* parent);
