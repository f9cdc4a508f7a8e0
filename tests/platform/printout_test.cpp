// Printouts on a machine without a printer become a PDF file below the
// documents root, and a message tells where.

#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <gtest/gtest.h>

#include "platform/qt_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {
namespace {

// The real dialogs with the message box recorded instead of shown.
class RecordingQtDialogs : public ui::QtDialogs {
public:
    using QtDialogs::QtDialogs;
    // Texts passed to message(), in call order; pdfNamedInMessage expects exactly one.
    std::vector<std::string> messages;
    void message(const std::string& text, const std::string&, ui::MessageIcon) override { messages.push_back(text); }
};

// Each test here is skipped when any printer name is listed, so only the no-printer path is
// checked.
struct Printout : ::testing::Test {
    void SetUp() override {
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
    }
    TempDocuments docs;
    // Built from docs.root(), so docs must stay declared above dialogs: members are initialised in
    // declaration order.
    RecordingQtDialogs dialogs{docs.root()};

    // Returns the last message from the first occurrence of the documents root to its end, so the
    // path must close the message. For "Saved as <root>/a.pdf" this gives "<root>/a.pdf". Returns
    // empty when there is no message or the root is absent.
    std::string pdfNamedInMessage() {
        EXPECT_EQ(dialogs.messages.size(), 1u);
        if (dialogs.messages.empty()) return {};
        const std::string& m = dialogs.messages.back();
        const auto at = m.find(docs.root());
        return at == std::string::npos ? std::string() : m.substr(at);
    }
};

TEST_F(Printout, TextDocumentBecomesAPdfFile) {
    dialogs.printDocument({"Fe1           Fe", "O1            O"});
    const std::string path = pdfNamedInMessage();
    ASSERT_FALSE(path.empty());
    // rfind with position 0 is a starts-with test on the printout folder and file prefix.
    EXPECT_EQ(path.rfind(docs.root() + "/Quolix/Printouts/Printout-", 0), 0u);
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // PDF files begin with the bytes "%PDF".
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

TEST_F(Printout, WindowImageBecomesAPdfFile) {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    dialogs.printImage(img);
    const std::string path = pdfNamedInMessage();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

// printSetup returns false when no printer is available.
TEST_F(Printout, PrintSetupWithoutAPrinterIsCancelled) { EXPECT_FALSE(dialogs.printSetup()); }

}  // namespace
}  // namespace qx::test
