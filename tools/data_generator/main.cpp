// data_generator: writes the data files that come with the program into a
// data/ folder, or with --check compares that folder with what it would
// write and fails on any difference (a changed, missing or extra file).
//
//   data_generator [--atomsf FILE] DATA_DIR
//   data_generator [--atomsf FILE] --check DATA_DIR

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "generated_files.h"

namespace fs = std::filesystem;

namespace {

// The generated files live in these folders of data/; anything else there
// (README.md, CMake files) is not the generator's.
const char* const kOwnedFolders[] = {"Quolix", "QuolixDATA"};

// Returns false only when the file cannot be opened; binary mode keeps line endings byte for byte,
// so the comparison in check is exact.
bool readFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Each file is truncated and rewritten; the first file that cannot be written ends the run with 1,
// leaving earlier files written. Files on disk outside the set are left alone.
int write(const qxgen::FileSet& files, const fs::path& dataDir) {
    for (const auto& [relative, text] : files) {
        const fs::path path = dataDir / relative;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    std::cout << "wrote " << files.size() << " files into " << dataDir << "\n";
    return 0;
}

// Counts three kinds of problem, a missing file, a file whose bytes differ and a file in an owned
// folder that the set lacks, and reports them all before failing.
int check(const qxgen::FileSet& files, const fs::path& dataDir) {
    int problems = 0;
    for (const auto& [relative, text] : files) {
        std::string onDisk;
        if (!readFile(dataDir / relative, onDisk)) {
            std::cerr << "missing: " << relative << "\n";
            ++problems;
        } else if (onDisk != text) {
            std::cerr << "differs: " << relative << "\n";
            ++problems;
        }
    }
    for (const char* folder : kOwnedFolders) {
        if (!fs::exists(dataDir / folder)) continue;
        // Only regular files count; directories and other entries are passed over.
        for (const auto& entry : fs::recursive_directory_iterator(dataDir / folder)) {
            if (!entry.is_regular_file()) continue;
            // generic_string gives forward slashes, so the key matches the set's form
            // "Quolix/SpaceGr/No001.dat" on every platform.
            const std::string relative = entry.path().lexically_relative(dataDir).generic_string();
            if (!files.count(relative)) {
                std::cerr << "not generated: " << relative << "\n";
                ++problems;
            }
        }
    }
    if (problems) {
        std::cerr << problems << " file(s) of " << dataDir
                  << " are not what the generator makes; run data_generator " << dataDir << "\n";
        return 1;
    }
    std::cout << "all " << files.size() << " files of " << dataDir << " are up to date\n";
    return 0;
}

}  // namespace

// Exit codes: 0 when written or up to date, 1 on a problem or exception, 2 on bad arguments.
int main(int argc, char** argv) {
    bool checkOnly = false;
    std::string atomsf = QUOLIX_ATOMSF_LIB;
    std::string dataDir;
    // --check may stand anywhere and --atomsf takes the next argument; the first argument not
    // starting with "--" is the data folder. A second such argument, an unknown option or a
    // trailing --atomsf with no value clears dataDir and so gives the usage message.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") checkOnly = true;
        else if (arg == "--atomsf" && i + 1 < argc) atomsf = argv[++i];
        else if (dataDir.empty() && !arg.starts_with("--")) dataDir = arg;
        else {
            dataDir.clear();
            break;
        }
    }
    if (dataDir.empty()) {
        std::cerr << "usage: data_generator [--atomsf FILE] [--check] DATA_DIR\n";
        return 2;
    }
    // The whole set is built before anything is written or compared, so an exception while
    // building leaves the folder untouched.
    try {
        qxgen::FileSet files;
        qxgen::addSpaceGroupFiles(files);
        qxgen::addScatteringFiles(files, atomsf);
        qxgen::addCameraFile(files);
        qxgen::addCorrectionFile(files);
        qxgen::addSampleCrystals(files);
        return checkOnly ? check(files, dataDir) : write(files, dataDir);
    } catch (const std::exception& e) {
        std::cerr << "data_generator: " << e.what() << "\n";
        return 1;
    }
}
