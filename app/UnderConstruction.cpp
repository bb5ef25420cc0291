/*
 * Opens a modal critical box, titled as the application, saying "Under Construction".
 */
#include "app/UnderConstruction.h"

#include "app/Application.h"

#include <QMessageBox>

void ShowUnderConstruction(QWidget* parent)
{
    QMessageBox::critical(parent, TApplication::title(), QObject::tr("Under Construction"));
}
