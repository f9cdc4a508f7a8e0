// A small window program built with ThreadSanitizer and run on X11, to check
// tools/tsan_qt.supp: the X11 platform plugin's own traffic (windows shown
// and hidden, exposed, a question box) must raise no report, while a race
// in this program's own code (with the argument "race") must still be
// reported.  Run by run_x11_probe.sh.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <thread>
#include <vector>

namespace {
int sharedCount = 0;  // written by two threads without a lock when a race is asked for

void countUp(bool race) {
    for (int i = 0; i < 100000 && race; ++i) sharedCount = sharedCount + 1;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool race = argc > 1 && QString(argv[1]) == "race";

    QMainWindow main;
    auto* client = new QWidget(&main);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(new QPushButton("Calc"));
    layout->addWidget(new QLineEdit("5.4309"));
    auto* picture = new QLabel;
    layout->addWidget(picture);
    main.setCentralWidget(client);
    main.show();

    // A picture painted on a worker thread, as the program's long calculations are.
    QImage image(512, 512, QImage::Format_RGB32);
    std::thread painter([&] { image.fill(Qt::white); });
    painter.join();
    picture->setPixmap(QPixmap::fromImage(image.scaled(64, 64)));

    // Windows shown, hidden and exposed: a steady stream of X11 events.
    std::vector<std::unique_ptr<QMainWindow>> windows;
    for (int i = 0; i < 8; ++i) {
        auto w = std::make_unique<QMainWindow>();
        w->setCentralWidget(new QLabel(QString("window %1").arg(i)));
        w->resize(300, 200);
        w->move(40 * i, 30 * i);
        windows.push_back(std::move(w));
    }
    int tick = 0;
    QTimer churn;
    QObject::connect(&churn, &QTimer::timeout, [&] {
        QMainWindow& w = *windows[static_cast<std::size_t>(tick++ % 8)];
        w.setVisible(!w.isVisible());
    });
    churn.start(15);

    std::thread racer([race] { countUp(race); });
    QTimer::singleShot(0, [&] {
        countUp(race);
        racer.join();
    });
    QTimer::singleShot(3000, [&] {
        churn.stop();
        QTimer::singleShot(500, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        QMessageBox::question(&main, "Quolix6", "Save changes to Si?",
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        main.close();
        QTimer::singleShot(200, &app, &QApplication::quit);
    });
    return app.exec();
}
