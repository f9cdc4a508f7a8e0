#pragma once
// Reading the committed data files (data/, the mirror of the documents
// root) with the program's record reader.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "crystal/record_file.h"

namespace qx::test {

inline std::string dataFile(const std::string& relative) { return std::string(QUOLIX_SOURCE_DATA) + "/" + relative; }

struct Operator {
    std::array<double, 9> m{};  // m11 m12 m13 m21 ... m33
    std::array<double, 3> t{};
};

struct OperatorFile {
    std::string system;
    std::string symbol;
    int nop = 0;
    std::vector<Operator> ops;
    bool endsAfterLastOperator = false;
};

inline std::string operatorFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Quolix/SpaceGr/No%03d.dat", number);
    return dataFile(name);
}

inline OperatorFile readOperatorFile(int number) {
    RecordReader in = RecordReader::open(operatorFileName(number));
    OperatorFile f;
    f.system = in.readString();
    f.symbol = in.readString();
    f.nop = in.readInt16();
    for (int j = 0; j < f.nop; ++j) {
        Operator op;
        for (double& v : op.m) v = in.readReal();
        for (double& v : op.t) v = in.readReal();
        f.ops.push_back(op);
    }
    f.endsAfterLastOperator = in.atEnd();
    return f;
}

}  // namespace qx::test
