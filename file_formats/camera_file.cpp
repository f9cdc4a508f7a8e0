#include "file_formats/camera_file.h"

#include <cmath>
#include <optional>

#include "crystal/number_text.h"
#include "crystal/record_file.h"

namespace qx {

namespace {
struct ValueRange {
    const char* name;
    double low, high;  // both excluded unless said
    bool highIncluded;
};

// A camera needs a view angle inside a right angle, a screen of some width
// and a pattern centre and substrate normal that meet the screen.
constexpr ValueRange kRanges[kCameraRecordValues] = {
    {"Acquisition angle (deg.)", 0, 90, false}, {"X-shift (deg.)", -90, 90, false},
    {"Y-shift (deg.)", -90, 90, false},         {"Detector area (mm)", 0, 10000, true},
    {"XY-ratio", 0, 100, true},                 {"Substrate normal (deg.)", -90, 90, false},
};

std::string boundText(double v) { return plainText(v); }

}  // namespace

const char* cameraValueName(int position) { return kRanges[position].name; }

std::optional<std::string> cameraValueFault(int position, double value, const std::string& shown) {
    const ValueRange& r = kRanges[position];
    const bool inside = value > r.low && (r.highIncluded ? value <= r.high : value < r.high);
    if (inside) return std::nullopt;
    return "\"" + std::string(r.name) + "\" = " + shown + " makes no camera: it must be above " + boundText(r.low) +
           (r.highIncluded ? " and at most " : " and below ") + boundText(r.high);
}

CameraRecord readCameraFile(const std::string& path) {
    RecordReader in = RecordReader::open(path);
    const auto refuse = [&](const std::string& why) {
        throw LimitError(path + " is not a camera parameter file: " + why + ".");
    };
    // Six numbers and nothing more: any other text file, or a crystal file
    // whose first line starts with six numbers, is refused whole.
    double v[kCameraRecordValues];
    std::string items[kCameraRecordValues];
    int lines[kCameraRecordValues];
    for (int i = 0; i < kCameraRecordValues; ++i) {
        if (in.atEnd()) refuse("it holds " + std::to_string(i) + " of the six values");
        items[i] = in.readString();
        lines[i] = in.line();
        const std::optional<double> x = strictNumber(items[i]);
        if (!x) refuse("the item \"" + shownItem(items[i]) + "\" on line " + std::to_string(lines[i]) + " is not a number");
        if (!std::isfinite(static_cast<float>(*x)))
            refuse("the value " + shownItem(items[i]) + " on line " + std::to_string(lines[i]) + " is out of range");
        v[i] = *x;
    }
    if (!in.atEnd()) refuse("more than the six values follow on line " + std::to_string(in.line()));
    // Only a file that is a camera record is judged as a camera.
    for (int i = 0; i < kCameraRecordValues; ++i)
        if (const auto fault = cameraValueFault(i, v[i], shownItem(items[i])))
            refuse(*fault + " (line " + std::to_string(lines[i]) + ")");
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

void writeCameraFile(const std::string& path, const CameraRecord& r) {
    const Real values[kCameraRecordValues] = {r.AcqAngle, r.XShiftDeg, r.YShiftDeg, r.DetArea, r.XYRatio, r.SubNormal};
    for (int i = 0; i < kCameraRecordValues; ++i)
        if (const auto fault = cameraValueFault(i, values[i], plainText(values[i])))
            throw LimitError(*fault + ". The camera parameter file " + path + " was not written.");
    RecordWriter out(path);
    out.write({r.AcqAngle, r.XShiftDeg, r.YShiftDeg, r.DetArea, r.XYRatio, r.SubNormal});
    out.close();
}

}  // namespace qx
