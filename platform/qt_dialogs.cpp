#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace qx::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

bool havePrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
}  // namespace

QtDialogs::QtDialogs(std::string documentsRoot) : documentsRoot_(std::move(documentsRoot)) {}

QString QtDialogs::qtFilter(const std::string& filter) {
    const QStringList parts = q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

std::string QtDialogs::chooseFile(const FileRequest& r) {
    QString start = q(r.initDir);
    if (!r.fileName.empty()) {
        const QFileInfo f(q(r.fileName));
        start = f.isAbsolute() ? f.filePath() : QDir(start).filePath(f.fileName());
    }
    const QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    QWidget* parent = QApplication::activeWindow();
    const QString title = q(r.title);
    if (r.kind == FileDialogKind::Open)
        return QFileDialog::getOpenFileName(parent, title.isEmpty() ? "Open" : title, start, qtFilter(r.filter), nullptr,
                                            options)
            .toStdString();
    // The save dialog asks before it replaces a file and returns to the
    // folder on a "No", as desktop save dialogs do; it asks about the file
    // the save will write, which may carry an extension the name lacks.
    const QString saveTitle = title.isEmpty() ? "Save As" : title;
    for (;;) {
        const QString chosen = QFileDialog::getSaveFileName(parent, saveTitle, start, qtFilter(r.filter), nullptr,
                                                            options | QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty()) return "";
        const QString written = q(r.savedFile(chosen.toStdString()));
        if (!QFileInfo::exists(written)) return chosen.toStdString();
        const auto answer = QMessageBox::warning(
            parent, saveTitle, QFileInfo(written).fileName() + " already exists.\nDo you want to replace it?",
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes) return chosen.toStdString();
        start = chosen;
    }
}

bool QtDialogs::printSetup() {
    if (!havePrinter()) return false;
    QPrinter printer;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

int QtDialogs::titleBarWidth(const QString& title, const QFont& font) {
    // Title bars usually set the title in a bold, somewhat larger face.
    QFont bar = font;
    bar.setBold(true);
    bar.setPointSizeF(bar.pointSizeF() * 1.2);
    // Room for the window's icon and its three buttons beside the title.
    constexpr int kButtons = 160;
    return QFontMetrics(bar).horizontalAdvance(title) + kButtons;
}

void QtDialogs::composeMessage(QMessageBox& box, const std::string& text, const std::string& title, MessageIcon icon) {
    box.setWindowTitle(q(title));
    box.setText(q(text));
    switch (icon) {
        case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::None: break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // A message box sizes itself to its text alone, and a short text under a
    // longer title would cut the title to "...": a spacer across the box's
    // grid keeps it as wide as the title bar needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int m = grid->contentsMargins().left() + grid->contentsMargins().right();
        grid->addItem(new QSpacerItem(titleBarWidth(q(title), box.font()) - m, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void QtDialogs::message(const std::string& text, const std::string& title, MessageIcon icon) {
    QMessageBox box(QApplication::activeWindow());
    composeMessage(box, text, title, icon);
    box.exec();
}

Answer QtDialogs::ask(const std::string& text, const std::string& title) {
    QMessageBox box(QApplication::activeWindow());
    composeMessage(box, text, title, MessageIcon::None);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return Answer::Cancel;
    }
}

std::string QtDialogs::input(const std::string& prompt, const std::string& title) {
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), q(title), q(prompt), QLineEdit::Normal, QString(), &ok);
    return ok ? answer.toStdString() : std::string();
}

std::string QtDialogs::pdfFallbackPath() const {
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss-zzz");
    return QDir(q(documentsRoot_)).filePath("Quolix/Printouts/Printout-" + stamp + ".pdf").toStdString();
}

namespace {
// The printer to draw on: the default printer, or a PDF file when none is installed.
std::unique_ptr<QPrinter> openPrinter(const QtDialogs& d, std::string& pdfPath) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    if (!havePrinter()) {
        pdfPath = d.pdfFallbackPath();
        QDir().mkpath(QFileInfo(q(pdfPath)).absolutePath());
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(q(pdfPath));
    }
    return printer;
}

// One print job: the painter on the printer (or on the PDF file in its place),
// then where the PDF went.
template <typename Paint>
void printJob(QtDialogs& d, Paint paint) {
    std::string pdfPath;
    auto printer = openPrinter(d, pdfPath);
    QPainter p;
    if (!p.begin(printer.get())) {
        d.message("The printer could not be opened.", "Print", MessageIcon::Exclamation);
        return;
    }
    paint(*printer, p);
    p.end();
    if (!pdfPath.empty())
        d.message("No printer is installed. The printout was saved as\n" + pdfPath, "Print", MessageIcon::Information);
}
}  // namespace

void QtDialogs::printDocument(const std::vector<std::string>& lines) {
    printJob(*this, [&](QPrinter& printer, QPainter& p) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(10);
        p.setFont(font);
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const int lineHeight = p.fontMetrics().lineSpacing();
        int y = lineHeight;
        for (const std::string& line : lines) {
            if (y > page.height()) {
                printer.newPage();
                y = lineHeight;
            }
            p.drawText(0, y, q(line));
            y += lineHeight;
        }
    });
}

void QtDialogs::printImage(const QImage& image) {
    printJob(*this, [&](QPrinter& printer, QPainter& p) {
        // Screen pixels at 96 per inch, shrunk to the page when larger.
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const double perPixel = printer.resolution() / 96.0;
        QSizeF size(image.width() * perPixel, image.height() * perPixel);
        if (size.width() > page.width() || size.height() > page.height())
            size.scale(page.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(0, 0), size), image);
    });
}

}  // namespace qx::ui
