#include "crystal/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "crystal/numbers.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

// The permissions a newly created file gets from the process's file mask
// (read without changing the mask, which other threads may rely on).
mode_t newFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            std::string octal;
            status >> octal;
            mask = static_cast<mode_t>(std::stoul(octal, nullptr, 8));
            break;
        }
        std::string rest;
        std::getline(status, rest);
    }
    return 0666 & ~mask;
}

// A link is followed, so the save replaces the file it points to and keeps the link.
fs::path resolvedTarget(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        const fs::path target = fs::weakly_canonical(path, ec);
        if (!ec) return target;
    }
    return path;
}

class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
        fd_ = ::mkstemp(name.data());
        if (fd_ >= 0) path_ = name;
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // Closes the file; false when the last of the text could not be stored.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void keep() { path_.clear(); }  // renamed into place: nothing to remove

private:
    int fd_ = -1;
    std::string path_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string keptFileNote(bool targetExisted) {
    return targetExisted ? "The old file was left as it was." : "Nothing was written.";
}

void replaceFile(const std::string& path, std::string_view bytes) {
    const fs::path target = resolvedTarget(fs::path(path));
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    const auto refuse = [&](int error) {
        throw LimitError("Cannot write the file " + path + " (" + std::strerror(error) + "). " +
                         keptFileNote(existed));
    };
    if (existed && S_ISDIR(old.st_mode)) refuse(EISDIR);

    TemporaryFile temp(target);
    if (!temp.opened()) refuse(errno);
    if (!writeAll(temp.fd(), bytes)) refuse(errno);
    // The file keeps the permissions it had; a new one gets the usual ones.
    if (::fchmod(temp.fd(), existed ? (old.st_mode & 07777) : newFileMode()) != 0) refuse(errno);
    if (::fsync(temp.fd()) != 0) refuse(errno);
    if (!temp.close()) refuse(errno);
    if (std::rename(temp.path().c_str(), target.c_str()) != 0) refuse(errno);
    temp.keep();
}

}  // namespace qx
