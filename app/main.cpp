#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget menu;
    menu.setWindowTitle("MAIN MENU");
    menu.resize(480, 320);
    menu.show();
    return app.exec();
}
