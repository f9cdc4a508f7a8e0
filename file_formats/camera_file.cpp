#include "file_formats/camera_file.h"

#include <cmath>
#include <optional>

#include "crystal/number_text.h"
#include "crystal/record_file.h"

namespace qx {

namespace {
// An item as a message shows it: a bitmap's bytes read as text stay short and printable.
std::string shown(const std::string& item) {
    std::string out;
    for (char c : item.substr(0, 24)) out += (c >= ' ' && c <= '~') ? c : '?';
    return item.size() > 24 ? out + "..." : out;
}
}  // namespace

CameraRecord readCameraFile(const std::string& path) {
    RecordReader in = RecordReader::open(path);
    const auto refuse = [&](const std::string& why) {
        throw LimitError(path + " is not a camera parameter file: " + why + ".");
    };
    // Six numbers and nothing more: any other text file, or a crystal file
    // whose first line starts with six numbers, is refused whole.
    double v[6];
    for (int i = 0; i < 6; ++i) {
        if (in.atEnd()) refuse("it holds " + std::to_string(i) + " of the six values");
        const std::string item = in.readString();
        const std::optional<double> x = strictNumber(item);
        if (!x) refuse("the item \"" + shown(item) + "\" on line " + std::to_string(in.line()) + " is not a number");
        if (!std::isfinite(static_cast<float>(*x)))
            refuse("the value " + shown(item) + " on line " + std::to_string(in.line()) + " is out of range");
        v[i] = *x;
    }
    if (!in.atEnd()) refuse("more than the six values follow on line " + std::to_string(in.line()));
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

void writeCameraFile(const std::string& path, const CameraRecord& r) {
    RecordWriter out(path);
    out.write({r.AcqAngle, r.XShiftDeg, r.YShiftDeg, r.DetArea, r.XYRatio, r.SubNormal});
    out.close();
}

}  // namespace qx
