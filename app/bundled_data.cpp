#include "app/bundled_data.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>

#include "crystal/doc_paths.h"

namespace qx {
namespace {

// The resource folder that mirrors the documents root (see app/CMakeLists.txt).
const QString kResourceRoot = QStringLiteral(":/bundled");

}  // namespace

std::vector<std::string> bundledDataFiles() {
    std::vector<std::string> files;
    QDirIterator it(kResourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.push_back(path.mid(kResourceRoot.size() + 1).toStdString());
    }
    std::sort(files.begin(), files.end());
    return files;
}

BundledDataReport installBundledData(const std::string& documentsRoot) {
    BundledDataReport report;
    for (const std::string& relative : bundledDataFiles()) {
        // The place the program will look for it: an existing "quolix" or
        // "NO001.DAT" of other letter case counts as the file.
        std::string windowsPath = "C:\\My Documents\\" + relative;
        std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
        const QString target = QString::fromStdString(mapPath(windowsPath, documentsRoot));
        // Anything already there, even a folder of that name, stays as it is.
        if (QFileInfo::exists(target)) continue;
        const QString source = kResourceRoot + "/" + QString::fromStdString(relative);
        const bool ok = QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(source, target) &&
                        // Resource copies come out read-only; the user may edit and save these.
                        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
        (ok ? report.installed : report.failed).push_back(target.toStdString());
    }
    return report;
}

}  // namespace qx
