#include "stats/class_store.h"

#include <algorithm>
#include <cstddef>

namespace numora::stats {
namespace {

// How deep arrays and objects may nest in a value that is skipped: a kept
// text never nests more than three, and a spoilt one of a million brackets
// must not exhaust the stack.
constexpr int kMaxDepth = 32;
// How many refused rows are named one by one.
constexpr std::size_t kNamedRefusals = 5;

// A reading position in a JSON text. Every step checks the end of the text;
// a failed step leaves the position where the damage is.
struct Scanner {
    std::string_view text;
    std::size_t at = 0;

    bool atEnd() const { return at >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[at]; }
    void blanks() {
        while (!atEnd() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    }
    bool take(char c) {
        blanks();
        if (peek() != c) return false;
        ++at;
        return true;
    }
    bool word(std::string_view w) {
        if (text.substr(at, w.size()) != w) return false;
        at += w.size();
        return true;
    }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // A string's raw contents (escapes left as written).
    std::optional<std::string_view> string() {
        blanks();
        if (peek() != '"') return std::nullopt;
        const std::size_t start = ++at;
        while (!atEnd()) {
            const char c = text[at];
            if (c == '"') return text.substr(start, at++ - start);
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            at += c == '\\' ? 2 : 1;
        }
        return std::nullopt;
    }

    bool number() {
        const std::size_t start = at;
        if (peek() == '-') ++at;
        if (!digit(peek())) return false;
        while (digit(peek())) ++at;
        if (peek() == '.') {
            ++at;
            if (!digit(peek())) return false;
            while (digit(peek())) ++at;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at;
            if (peek() == '+' || peek() == '-') ++at;
            if (!digit(peek())) return false;
            while (digit(peek())) ++at;
        }
        return at > start;
    }

    // Passes over one whole value; false where it is not one.
    bool value(int depth = 0) {
        blanks();
        switch (peek()) {
        case '"': return string().has_value();
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        case '[':
        case '{': {
            if (depth >= kMaxDepth) return false;
            const bool object = peek() == '{';
            const char close = object ? '}' : ']';
            ++at;
            if (take(close)) return true;
            do {
                if (object && (!string() || !take(':'))) return false;
                if (!value(depth + 1)) return false;
            } while (take(','));
            return take(close);
        }
        default: return number();
        }
    }

    // Moves to the value stored under key in the object the text starts
    // with; false when the key is not there before the object ends or breaks.
    bool toKey(std::string_view key) {
        at = 0;
        if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
        if (!take('{')) return false;
        if (take('}')) return false;
        do {
            const std::optional<std::string_view> name = string();
            if (!name || !take(':')) return false;
            blanks();
            if (*name == key) return true;
            if (!value()) return false;
        } while (take(','));
        return false;
    }

    // A cell of a stored row: null, or an integer as JSON writes it. The
    // number's own text is passed over whole, so that 8.5 is one refused
    // value, not 8 and something after it.
    enum class Cell { Empty, Count, Refused, Broken };
    Cell cell(int& count) {
        blanks();
        if (peek() == 'n') return word("null") ? Cell::Empty : Cell::Broken;
        if (peek() != '-' && !digit(peek())) return value() ? Cell::Refused : Cell::Broken;
        const std::size_t start = at;
        if (!number()) return Cell::Broken;
        const std::string_view n = text.substr(start, at - start);
        if (n.front() == '-' || n.find_first_not_of("0123456789") != std::string_view::npos) return Cell::Refused;
        long long v = 0;
        for (char c : n) {
            v = v * 10 + (c - '0');
            if (v > kMaxClassCount) return Cell::Refused;
        }
        count = static_cast<int>(v);
        return Cell::Count;
    }
};

}  // namespace

StoredRows readStoredRows(std::string_view text, std::string_view key) {
    StoredRows out;
    Scanner s{text};
    if (!s.toKey(key) || s.peek() != '[') return out;
    out.found = true;
    ++s.at;
    if (s.take(']')) return out;
    int index = 0;
    do {
        ++index;
        s.blanks();
        const std::size_t start = s.at;
        // A row as written: [both, one].
        std::optional<ClassRow> row;
        bool broken = false;
        if (s.take('[')) {
            ClassRow r;
            int counts[2] = {0, 0};
            Scanner::Cell cells[2] = {Scanner::Cell::Broken, Scanner::Cell::Broken};
            cells[0] = s.cell(counts[0]);
            if (cells[0] != Scanner::Cell::Broken && s.take(',')) cells[1] = s.cell(counts[1]);
            const bool pair = cells[1] != Scanner::Cell::Broken && s.take(']');
            if (pair && cells[0] != Scanner::Cell::Refused && cells[1] != Scanner::Cell::Refused) {
                if (cells[0] == Scanner::Cell::Count) r.both = counts[0];
                if (cells[1] == Scanner::Cell::Count) r.one = counts[1];
                row = r;
            } else if (!pair) {
                // Not a pair of cells: read again as a value of any shape.
                s.at = start;
                broken = !s.value();
            }
        } else {
            broken = !s.value();
        }
        if (broken) {
            out.cut = true;
            return out;
        }
        if (!row) {
            ++out.refused;
            if (out.refusedAt.size() < kNamedRefusals) out.refusedAt.push_back(index);
        } else if (out.rows.size() < static_cast<std::size_t>(kMaxClassRows)) {
            out.rows.push_back(*row);
        } else {
            ++out.beyondLimit;
        }
    } while (s.take(','));
    if (!s.take(']')) out.cut = true;
    return out;
}

std::optional<std::pair<int, int>> readStoredPair(std::string_view text, std::string_view key) {
    Scanner s{text};
    if (!s.toKey(key) || !s.take('[')) return std::nullopt;
    int xy[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (i == 1 && !s.take(',')) return std::nullopt;
        s.blanks();
        const bool negative = s.peek() == '-';
        if (negative) ++s.at;
        if (!Scanner::digit(s.peek())) return std::nullopt;
        long long v = 0;
        while (Scanner::digit(s.peek())) {
            v = v * 10 + (s.text[s.at++] - '0');
            if (v > 1'000'000) return std::nullopt;
        }
        xy[i] = static_cast<int>(negative ? -v : v);
    }
    if (!s.take(']')) return std::nullopt;
    return std::pair{xy[0], xy[1]};
}

bool isWholeStoredText(std::string_view text) {
    Scanner s{text};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") s.at = 3;
    s.blanks();
    if (s.peek() != '{' || !s.value()) return false;
    s.blanks();
    return s.atEnd();
}

bool hasUnsavedCounts(const ClassRows& rows, const ClassRows& saved) {
    const auto counted = [](const ClassRows& rs) {
        ClassRows out;
        std::copy_if(rs.begin(), rs.end(), std::back_inserter(out), [](const ClassRow& r) { return r.both || r.one; });
        return out;
    };
    const ClassRows mine = counted(rows);
    return !mine.empty() && mine != counted(saved);
}

}  // namespace numora::stats
