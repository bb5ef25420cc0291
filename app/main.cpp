#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel placeholder(QStringLiteral("Editor for \"SAPUILandscape.xml\""));
    placeholder.show();
    return app.exec();
}
