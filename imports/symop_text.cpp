#include "imports/symop_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <string>

namespace qx {

namespace {

constexpr int kDen = 24;

int mod24(int v) { return ((v % kDen) + kDen) % kDen; }

// A constant in 24ths; nullopt unless it is (near) a multiple of 1/24.
std::optional<int> in24ths(double v) {
    const double scaled = v * kDen;
    const double whole = std::nearbyint(scaled);
    if (!(std::fabs(scaled - whole) < 0.05) || std::fabs(whole) > 1e6) return std::nullopt;
    return static_cast<int>(whole);
}

// The number written by s[from, to), digits and at most one point; nullopt
// when there is none or it is too large to be a constant of an operator.
std::optional<double> decimal(const std::string& s, std::size_t from, std::size_t to) {
    const std::string text = s.substr(from, to - from);
    if (text.empty() || text == "." || std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v) || v > 1e6) return std::nullopt;
    return v;
}

// A number at the start of s ("3", "0.25", ".5", "1/2"), advancing pos.
std::optional<double> readConstant(const std::string& s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && (std::isdigit(static_cast<unsigned char>(s[pos])) || s[pos] == '.')) ++pos;
    std::optional<double> v = decimal(s, start, pos);
    if (!v) return std::nullopt;
    if (pos < s.size() && s[pos] == '/') {
        const std::size_t d = ++pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
        const std::optional<double> den = decimal(s, d, pos);
        if (!den || *den == 0) return std::nullopt;
        *v /= *den;
    }
    return v;
}

// One coordinate expression: a sum of signed terms, each x, y, z (with an
// optional whole factor such as "2x" or "2*x") or a constant.
bool parseRow(const std::string& s, std::array<int, 3>& row, int& t) {
    if (s.empty()) return false;
    std::size_t pos = 0;
    double constant = 0;
    bool anyVariable = false;
    while (pos < s.size()) {
        int sign = 1;
        bool signSeen = false;
        while (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            if (signSeen && pos > 0) return false;  // "+-" is no operator
            if (s[pos] == '-') sign = -sign;
            signSeen = true;
            ++pos;
        }
        if (pos >= s.size()) return false;
        if (pos > 0 && !signSeen) return false;  // terms are joined by signs
        std::optional<double> factor;
        if (std::isdigit(static_cast<unsigned char>(s[pos])) || s[pos] == '.') {
            factor = readConstant(s, pos);
            if (!factor) return false;
            if (pos < s.size() && s[pos] == '*') ++pos;
        }
        if (pos < s.size() && s[pos] >= 'x' && s[pos] <= 'z') {
            // A whole factor; no operator of a group has one beyond 1.
            const double f = factor.value_or(1);
            if (f != std::nearbyint(f) || f > 1000) return false;
            int& entry = row[s[pos] - 'x'];
            entry += sign * static_cast<int>(f);
            if (entry < -1000 || entry > 1000) return false;
            anyVariable = true;
            ++pos;
        } else {
            if (!factor) return false;
            constant += sign * *factor;
        }
    }
    const auto c = in24ths(constant);
    if (!anyVariable || !c) return false;
    t = mod24(*c);
    return true;
}

}  // namespace

std::optional<ExactOperator> parseOperatorText(std::string_view text) {
    std::string s;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\'' || ch == '"') continue;
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    ExactOperator op;
    std::size_t start = 0;
    for (int c = 0; c < 3; ++c) {
        const std::size_t comma = s.find(',', start);
        const bool last = c == 2;
        if (last != (comma == std::string::npos)) return std::nullopt;
        const std::string part = s.substr(start, last ? std::string::npos : comma - start);
        if (!parseRow(part, op.r[c], op.t[c])) return std::nullopt;
        start = comma + 1;
    }
    return op;
}

std::optional<ExactOperator> exactOperator(const SymmetryOperator& in) {
    ExactOperator op;
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k) {
            const double v = in.m[c][k];
            if (v != std::nearbyint(v)) return std::nullopt;
            op.r[c][k] = static_cast<int>(v);
        }
        const auto t = in24ths(in.t[c]);
        if (!t) return std::nullopt;
        op.t[c] = mod24(*t);
    }
    return op;
}

namespace {

ExactOperator product(const ExactOperator& a, const ExactOperator& b) {
    ExactOperator p;
    for (int c = 0; c < 3; ++c) {
        long t = a.t[c];
        for (int k = 0; k < 3; ++k) {
            long v = 0;
            for (int j = 0; j < 3; ++j) v += static_cast<long>(a.r[c][j]) * b.r[j][k];
            p.r[c][k] = static_cast<int>(v);
            t += static_cast<long>(a.r[c][k]) * b.t[k];
        }
        p.t[c] = static_cast<int>(((t % kDen) + kDen) % kDen);
    }
    return p;
}

// Every operator of a space group, on the axes the group files and structure
// files use, has rotation entries -1, 0 or 1; anything larger generates no
// finite group (and would only grow).
bool unitEntries(const ExactOperator& op) {
    for (const auto& row : op.r)
        for (int v : row)
            if (v < -1 || v > 1) return false;
    return true;
}

}  // namespace

std::optional<OperatorSet> generatedGroup(const std::vector<ExactOperator>& operators, std::size_t limit) {
    for (const ExactOperator& op : operators)
        if (!unitEntries(op)) return std::nullopt;
    OperatorSet group(operators.begin(), operators.end());
    if (group.size() > limit) return std::nullopt;
    std::vector<ExactOperator> pending(group.begin(), group.end());
    const std::vector<ExactOperator> generators = pending;
    while (!pending.empty()) {
        const ExactOperator a = pending.back();
        pending.pop_back();
        for (const ExactOperator& g : generators) {
            const ExactOperator p = product(a, g);
            if (!unitEntries(p)) return std::nullopt;
            if (group.insert(p).second) {
                if (group.size() > limit) return std::nullopt;
                pending.push_back(p);
            }
        }
    }
    return group;
}

}  // namespace qx
