#pragma once
// Small operator files written by a test below its documents root.

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_documents.h"

namespace qx::test {

// m11 m12 m13 m21 m22 m23 m31 m32 m33 t1 t2 t3
using OperatorRow = std::array<double, 12>;

inline constexpr OperatorRow kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
inline constexpr OperatorRow kInversion = {-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0};

inline OperatorRow translated(OperatorRow op, double t1, double t2, double t3) {
    op[9] += t1;
    op[10] += t2;
    op[11] += t3;
    return op;
}

inline std::string operatorFileText(const std::string& system, const std::string& symbol,
                                    const std::vector<OperatorRow>& ops,
                                    std::optional<int> count = std::nullopt) {
    std::ostringstream s;
    s << '"' << system << "\",\"" << symbol << "\"," << count.value_or(static_cast<int>(ops.size())) << "\r\n";
    for (const OperatorRow& op : ops) {
        for (int i = 0; i < 12; ++i) s << (i ? "," : "") << op[i];
        s << "\r\n";
    }
    return s.str();
}

// Writes "Quolix/SpaceGr/No<nnn>.dat" and returns the program's path of it.
inline std::string writeOperatorFile(const TempDocuments& docs, const std::string& name, const std::string& text) {
    docs.write("Quolix/SpaceGr/" + name, text);
    return "C:\\My Documents\\Quolix\\SpaceGr\\" + name;
}

// Identity and the three face-centring translations applied to ops.
inline std::vector<OperatorRow> faceCentred(const std::vector<OperatorRow>& ops) {
    std::vector<OperatorRow> out;
    for (const auto& t : std::vector<std::array<double, 3>>{{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}})
        for (const OperatorRow& op : ops) out.push_back(translated(op, t[0], t[1], t[2]));
    return out;
}

}  // namespace qx::test
