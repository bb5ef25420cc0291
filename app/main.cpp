#include "app/Application.h"
#include "app/uMain.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Editor for \"SAPUILandscape.xml\""));
    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
