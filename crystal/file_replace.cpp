#include "crystal/file_replace.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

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

// A save refused before anything was written: the reason stands in brackets.
[[noreturn]] void refuseSave(const std::string& path, const std::string& reason, bool existed) {
    throw LimitError("Cannot write the file " + path + " (" + reason + "). " + keptFileNote(existed));
}

// A link is followed, so the save replaces the file it points to and keeps
// the link.  A link that leads nowhere (its file is missing, or the links go
// round in a loop) is refused rather than replaced by a file of its own.
fs::path savedTarget(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::path(path), ec)) return path;
    const fs::path target = fs::canonical(fs::path(path), ec);
    if (!ec) return target;
    if (ec == std::errc::too_many_symbolic_link_levels) refuseSave(path, "it is a link that leads round in a loop", true);
    std::error_code readError;
    const fs::path to = fs::read_symlink(fs::path(path), readError);
    refuseSave(path, "it is a link to " + (readError ? std::string("a file") : to.string()) + ", which does not exist",
               true);
}

// Write-protected: no one may write it by its permissions (a program run
// by root could replace it all the same), or this user may not.
bool writeProtected(const fs::path& target, const struct stat& st) {
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(target.c_str(), W_OK) != 0 && errno == EACCES;
}

// The longest file name the folder takes.
std::size_t nameLimit(const fs::path& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// The temporary's name beside the target: ".<name>.<six characters>", with
// the target's name cut (at a whole character) so that the whole stays
// within the folder's limit, which a long target name alone may reach.
std::string temporaryName(const fs::path& folder, const std::string& name, const std::string& suffix) {
    const std::size_t room = nameLimit(folder) - 2 - suffix.size();
    std::size_t keep = std::min(name.size(), room);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return (folder / ("." + name.substr(0, keep) + "." + suffix)).string();
}

std::string randomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string s(6, ' ');
    for (char& c : s) c = kLetters[pick(device)];
    return s;
}

// The new text before it takes the target's place.  Where the file system
// allows it the file has no name while it is written, so a save that dies
// part way (killed at a file size limit, a crash) leaves nothing behind; it
// gets its temporary name only for the rename.  Elsewhere it is written
// under its temporary name from the start.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target)
        : folder_(target.has_parent_path() ? target.parent_path() : fs::path(".")), name_(target.filename().string()) {
        if (::access("/proc/self/fd", X_OK) == 0) fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) return;
        std::string named = temporaryName(folder_, name_, "XXXXXX");
        fd_ = ::mkstemp(named.data());
        if (fd_ >= 0) path_ = named;
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Closes the file and gives it its temporary name; false (errno set)
    // when the last of the text could not be stored or no name was free.
    bool closeAndName() {
        const bool unnamed = path_.empty();
        if (unnamed) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
                const std::string named = temporaryName(folder_, name_, randomSuffix());
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0)
                    path_ = named;
                else if (errno != EEXIST)
                    break;
            }
        }
        const int linkError = errno;
        const int fd = fd_;
        fd_ = -1;
        const bool closed = ::close(fd) == 0;
        if (path_.empty()) {
            errno = linkError;
            return false;
        }
        return closed;
    }
    // Renames the file over `target`; false (errno set) on failure.
    bool replace(const fs::path& target) {
        if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();  // in place: nothing to remove
        return true;
    }

private:
    fs::path folder_;
    std::string name_;
    int fd_ = -1;
    std::string path_;
};

// While it lives, a write past the file size limit fails with "File too
// large" in place of the signal that would end the program part way through
// the save (and leave its temporary file where the file system cannot write
// a file without a name); a signal the save raised is taken back at the end.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigset_t pending;
        sigemptyset(&pending);
        alreadyPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGXFSZ);
        held_ = ::pthread_sigmask(SIG_BLOCK, &block, &old_) == 0;
    }
    ~FileSizeSignalHeld() {
        if (!held_) return;
        if (!alreadyPending_) {
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, SIGXFSZ);
            const timespec now{0, 0};
            const int saved = errno;
            while (::sigtimedwait(&only, nullptr, &now) == SIGXFSZ) {
            }
            errno = saved;
        }
        ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t old_{};
    bool held_ = false;
    bool alreadyPending_ = false;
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
    const fs::path target = savedTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    const auto refuse = [&](int error) { refuseSave(path, std::strerror(error), existed); };
    if (existed && S_ISDIR(old.st_mode)) refuse(EISDIR);
    if (existed && writeProtected(target, old)) refuseSave(path, "the file is read-only", true);

    const FileSizeSignalHeld sizeLimitReported;
    TemporaryFile temp(target);
    if (!temp.opened()) refuse(errno);
    if (!writeAll(temp.fd(), bytes)) refuse(errno);
    // The file keeps the permissions it had; a new one gets the usual ones.
    if (::fchmod(temp.fd(), existed ? (old.st_mode & 07777) : newFileMode()) != 0) refuse(errno);
    if (::fsync(temp.fd()) != 0) refuse(errno);
    if (!temp.closeAndName()) refuse(errno);
    if (!temp.replace(target)) refuse(errno);
}

}  // namespace qx
