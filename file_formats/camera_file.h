#pragma once
// The camera values shared by the Kikuchi and analysis windows, and the
// camera parameter file that stores six of them: one record of AcqAngle,
// XShiftDeg, YShiftDeg, DetArea, XYRatio, SubNormal (no header).

#include <optional>
#include <string>

#include "crystal/numbers.h"

namespace qx {

inline constexpr const char* kDefaultCameraFile = "C:\\My Documents\\Quolix\\Camera_Parameters_New";

// The six stored values, in file order.
struct CameraRecord {
    Real AcqAngle;   // degrees
    Real XShiftDeg;  // degrees
    Real YShiftDeg;  // degrees
    Real DetArea;    // mm
    Real XYRatio;
    Real SubNormal;  // degrees
};

struct CameraValues {
    Real AcqAngle, XShiftDeg, YShiftDeg, XYRatio, SubNormal, DetArea;
    std::string CameraFile;  // the file last read or written, as named

    CameraRecord record() const { return {AcqAngle, XShiftDeg, YShiftDeg, DetArea, XYRatio, SubNormal}; }
    void setRecord(const CameraRecord& r) {
        AcqAngle = r.AcqAngle;
        XShiftDeg = r.XShiftDeg;
        YShiftDeg = r.YShiftDeg;
        DetArea = r.DetArea;
        XYRatio = r.XYRatio;
        SubNormal = r.SubNormal;
    }
};

inline constexpr int kCameraRecordValues = 6;

// The name of the value at a position of the record (0..5, file order), as
// the camera parameters window labels its box.
const char* cameraValueName(int position);

// Why a value at a position of the record makes no camera (an acquisition
// angle outside 0..90 degrees exclusive, a shift or substrate normal of 90
// degrees or more either way, a detector area of 0 or less or past 10 m, an
// XY ratio of 0 or less or past 100), or nothing when it is sound.  `shown`
// is the value's text as the user gave it.
std::optional<std::string> cameraValueFault(int position, double value, const std::string& shown);

// Reads the six values of a camera parameter file (a path on this machine).
// A missing or unreadable file, one that is not exactly six numbers and one
// whose values make no camera raises LimitError naming it and the fault;
// nothing is stored by the caller then.
CameraRecord readCameraFile(const std::string& path);

// Creates (or replaces) the file with the one record; values that make no
// camera are refused before anything is written.  LimitError when it cannot
// be written; the old file then stays as it was.
void writeCameraFile(const std::string& path, const CameraRecord& r);

}  // namespace qx
