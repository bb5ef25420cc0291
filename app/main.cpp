#include "widgets/Application.h"
#include "widgets/Guarded.h"
#include "app/uMain.h"

#include <QFileInfo>
#include <QTimer>

// landscape-editor [FILE]: FILE opens once the window is up, as if it had
// been chosen in the file box.
int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TApplication::setTitle(QStringLiteral("Editor for \"SAPUILandscape.xml\""));
    TfrmMain frmMain;
    frmMain.show();
    const QStringList arguments = TApplication::arguments();
    if (arguments.size() > 1) {
        const QString file = QFileInfo(arguments.at(1)).absoluteFilePath();
        QTimer::singleShot(0, &frmMain, [&frmMain, file] {
            RunGuarded(&frmMain, [&] { frmMain.OpenLandscapeFile(file); });
        });
    }
    return app.exec();
}
