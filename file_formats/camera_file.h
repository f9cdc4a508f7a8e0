#pragma once
// The camera values shared by the Kikuchi and analysis windows, and the
// camera parameter file that stores six of them: one record of AcqAngle,
// XShiftDeg, YShiftDeg, DetArea, XYRatio, SubNormal (no header).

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

// Reads the six values of a camera parameter file (a path on this machine).
// A missing or unreadable file, and one that is not exactly six numbers,
// raises LimitError naming it and the fault; nothing is stored by the
// caller then.
CameraRecord readCameraFile(const std::string& path);

// Creates (or replaces) the file with the one record.  LimitError when it
// cannot be written.
void writeCameraFile(const std::string& path, const CameraRecord& r);

}  // namespace qx
