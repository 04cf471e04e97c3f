// Program entry: the application titled "Quartzo" and its main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quartzo");
    QMainWindow w;
    w.setWindowTitle("Quartzo");
    w.showMaximized();
    return app.exec();
}
