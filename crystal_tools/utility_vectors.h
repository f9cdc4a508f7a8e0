#pragma once
// The crystal tools of the "Utility" window: the equivalent vector (the
// plane normal to a direction and the direction normal to a plane), the
// angle between two vectors and the inverse of a 3 x 3 matrix.

#include <array>
#include <optional>
#include <string>

#include "crystal/crystal_model.h"
#include "crystal/numbers.h"

namespace qx {

using Vector3 = std::array<Real, 3>;

struct EquivalentVectorResult {
    // Set when the vector (or the cell) is zero: nothing is stored or shown.
    std::optional<std::string> message;
    Vector3 values{};                   // EqH, EqK, EqL (or EqU, EqV, EqW), scaled to 1000
    std::array<std::string, 3> texts;   // Text13..Text15 (or Text10..Text12)
};

// [u v w] -> (h k l) with the direct metric ("Calc" of the u, v, w row).
EquivalentVectorResult UvwToHkl(const CrystalModel& m, const Vector3& uvw);
// (h k l) -> [u v w] with the reciprocal metric ("Calc" of the h, k, l row).
EquivalentVectorResult HklToUvw(const CrystalModel& m, const Vector3& hkl);

enum class AngleOption {
    None,        // no option chosen: nothing happens
    Direction,   // Option1 "[u,v,w]": direct-lattice vectors
    Reciprocal,  // Option2 "h,k,l": reciprocal vectors
    Planes,      // Option3 "(h,k,l)": the angle between the planes, 180 - theta
};

// The new text of Text52, or nullopt when it keeps its text (no option, or a
// vector of zero length).
std::optional<std::string> VectorAngle(const CrystalModel& m, AngleOption option, const Vector3& vec1,
                                       const Vector3& vec2);

struct InverseMatrixResult {
    bool singular = false;              // show "DET=0" (title "ERROR")
    std::array<std::string, 9> labels;  // Label10(0..8), row by row; empty when singular
};

// The nine texts of Text5(0..8), row by row, read as leading numbers; the
// labels show the inverse, and are all empty when the matrix is singular.
InverseMatrixResult inverseMatrix(const std::array<std::string, 9>& boxes);

}  // namespace qx
