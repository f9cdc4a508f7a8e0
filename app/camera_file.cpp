/*
 * Reads and writes the camera record as six reals in one fixed order, used alike in both
 * directions, so a field added or moved must change both functions the same way.
 */
#include "app/camera_file.h"

#include "crystal/record_file.h"

namespace qx {

CameraRecord readCameraFile(const std::string& path) {
    RecordReader in = RecordReader::open(path);
    CameraRecord r;
    r.AcqAngle = in.readReal();
    r.XShiftDeg = in.readReal();
    r.YShiftDeg = in.readReal();
    r.DetArea = in.readReal();
    r.XYRatio = in.readReal();
    r.SubNormal = in.readReal();
    return r;
}

void writeCameraFile(const std::string& path, const CameraRecord& r) {
    RecordWriter out(path);
    out.write({r.AcqAngle, r.XShiftDeg, r.YShiftDeg, r.DetArea, r.XYRatio, r.SubNormal});
    out.close();
}

}  // namespace qx
