#pragma once
// Which of the program's space groups expands an imported structure.  A file
// names its group by number, by Hermann-Mauguin symbol or by its list of
// symmetry operators; the program's group files hold groups 1-230 in one
// setting each (hexagonal axes for the R groups) and origin choice 2 of
// twenty groups as 231-250.  A group is taken only where the file's own
// operators agree with it, so sites are never expanded with the operators of
// another setting or of the crystal that was there before.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imports/symop_text.h"
#include "crystal/space_group_file.h"

namespace qx {

// What a structure file says about its symmetry besides the group number.
struct FileSymmetry {
    std::optional<int> number;  // the group number as the file gives it (last one wins)
    int numberLine = 0;
    std::string symbol;  // Hermann-Mauguin symbol as written ("F d -3 m :2"), quotes removed
    int symbolLine = 0;
    struct Operator {
        std::string text;  // "-y+1/2, x, z"
        int line = 0;
    };
    std::vector<Operator> operators;
};

// The program's group files below a documents root, read when first needed.
class SpaceGroupLibrary {
public:
    explicit SpaceGroupLibrary(std::string documentsRoot) : root_(std::move(documentsRoot)) {}

    // Raise LimitError naming the file when it cannot be read.
    const SpaceGroupFile& file(int group);
    // nullopt when the file's operators are not exact (no group compares equal).
    const std::optional<OperatorSet>& operators(int group);
    // The origin-choice-2 file (231-250) of a group 1-230: the file whose
    // symbol is this group's followed by ":2"; 0 when there is none.
    int originChoice2(int group);

private:
    std::string root_;
    std::map<int, SpaceGroupFile> files_;
    std::map<int, std::optional<OperatorSet>> sets_;
};

// A symbol reduced for comparison: blanks, underscores and quotes dropped,
// lower case ("P 21/c" and "P2_1/c" give "p21/c").
std::string compactSymbol(std::string_view symbol);

struct GroupChoice {
    int group = 0;       // 1..250 when chosen
    int line = 0;        // where a refusal applies
    std::string reason;  // empty when chosen
};

// The group for a file's sites; a refusal says why in the user's terms.
// firstSiteLine is the line a refusal names when the file gives no symmetry
// at all.
GroupChoice chooseImportGroup(const FileSymmetry& file, SpaceGroupLibrary& library, int firstSiteLine);

}  // namespace qx
