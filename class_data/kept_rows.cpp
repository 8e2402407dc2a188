#include "class_data/kept_rows.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace numora::engine {
namespace {

// How deep arrays and objects may nest in a value that is passed over: a kept
// text never nests more than three, and a spoilt one of a million brackets
// must not exhaust the stack.
constexpr int kMaxDepth = 32;
// How many unreadable entries are named one by one.
constexpr std::size_t kNamedUnreadable = 5;

// A reading position in a JSON text. Every step checks the end of the text;
// a failed step leaves the position where the damage is.
struct Scanner {
    std::string_view text;
    std::size_t at = 0;

    bool atEnd() const { return at >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[at]; }
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void blanks() {
        while (!atEnd() && blank(text[at])) ++at;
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

    // A whole number from 0 to limit as JSON writes it. The number's own text
    // is passed over whole, so that 8.5 is one value, not 8 and something
    // after it; none for any other value, the position then past it.
    enum class Whole { Number, Other, Broken };
    Whole wholeNumber(long long limit, long long& n) {
        blanks();
        if (peek() != '-' && !digit(peek())) return value() ? Whole::Other : Whole::Broken;
        const std::size_t start = at;
        if (!number()) return Whole::Broken;
        const std::string_view s = text.substr(start, at - start);
        if (s.front() == '-' || s.find_first_not_of("0123456789") != std::string_view::npos) return Whole::Other;
        n = 0;
        for (char c : s) {
            n = n * 10 + (c - '0');
            if (n > limit) return Whole::Other;
        }
        return Whole::Number;
    }

    // A cell of a kept row: null, or a count.
    enum class Cell { Empty, Count, Other, Broken };
    Cell cell(int& count) {
        blanks();
        if (peek() == 'n') return word("null") ? Cell::Empty : Cell::Broken;
        long long n = 0;
        switch (wholeNumber(kMaxClassCount, n)) {
        case Whole::Number: count = static_cast<int>(n); return Cell::Count;
        case Whole::Other: return Cell::Other;
        case Whole::Broken: break;
        }
        return Cell::Broken;
    }

    // Moves past a byte-order mark and blanks to the object's '{'; false when
    // the text holds no object there.
    bool toObject() {
        at = 0;
        if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
        return take('{');
    }

    // Moves to the value stored under key in the object the text starts
    // with; false when the key is not there before the object ends or breaks.
    bool toKey(std::string_view key) {
        if (!toObject() || take('}')) return false;
        do {
            const std::optional<std::string_view> name = string();
            if (!name || !take(':')) return false;
            blanks();
            if (*name == key) return true;
            if (!value()) return false;
        } while (take(','));
        return false;
    }

    // The position just past the entry starting here, counted by its brackets
    // (strings respected) without reading it as JSON: at the ',' or ']' that
    // ends it; npos where the text stops first.
    std::size_t endOfEntry() const {
        long long depth = 0;
        bool inString = false;
        for (std::size_t j = at; j < text.size(); ++j) {
            const char c = text[j];
            if (inString) {
                if (c == '\\') ++j;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}' || c == ',') {
                if (depth == 0) return j;
                if (c != ',' && --depth == 0) return j + 1;
            }
        }
        return std::string_view::npos;
    }

    // Where "name" followed by a colon next stands at or after from; npos if nowhere.
    std::size_t findName(std::string_view name, std::size_t from) const {
        const std::string quoted = '"' + std::string(name) + '"';
        for (std::size_t j = text.find(quoted, from); j != std::string_view::npos; j = text.find(quoted, j + 1)) {
            std::size_t k = j + quoted.size();
            while (k < text.size() && blank(text[k])) ++k;
            if (k < text.size() && text[k] == ':') return j;
        }
        return std::string_view::npos;
    }
};

// One entry of the rows' array, from its first character: a row, or none
// for an entry that is no pair of counts; false where the text stops inside
// it.
bool readEntry(Scanner& s, std::optional<ClassRow>& row) {
    row.reset();
    s.blanks();
    const std::size_t start = s.at;
    if (s.take('[')) {
        int counts[2] = {0, 0};
        Scanner::Cell cells[2] = {Scanner::Cell::Broken, Scanner::Cell::Broken};
        cells[0] = s.cell(counts[0]);
        if (cells[0] != Scanner::Cell::Broken && s.take(',')) cells[1] = s.cell(counts[1]);
        if (cells[1] != Scanner::Cell::Broken && s.take(']')) {
            if (cells[0] != Scanner::Cell::Other && cells[1] != Scanner::Cell::Other) {
                ClassRow r;
                if (cells[0] == Scanner::Cell::Count) r.both = counts[0];
                if (cells[1] == Scanner::Cell::Count) r.one = counts[1];
                row = r;
            }
            return true;
        }
    }
    // Not a pair of cells: a value of any shape, or spoilt text that its
    // brackets still close.
    s.at = start;
    if (s.value()) return true;
    s.at = start;
    const std::size_t end = s.endOfEntry();
    if (end == std::string_view::npos) return false;
    s.at = end;
    return true;
}

// The array's entries from just past its '['; false when the text stops or
// stops being JSON between its entries before the array closes.
bool readRows(Scanner& s, KeptRows& kept) {
    if (s.take(']')) return true;
    int index = 0;
    do {
        ++index;
        std::optional<ClassRow> row;
        if (!readEntry(s, row)) return false;
        if (!row) {
            ++kept.unreadable;
            if (kept.unreadableAt.size() < kNamedUnreadable) kept.unreadableAt.push_back(index);
        } else if (kept.rows.size() < static_cast<std::size_t>(kMaxClassRows)) {
            kept.rows.push_back(*row);
        } else {
            ++kept.overLimit;
        }
    } while (s.take(','));
    return s.take(']');
}

void readArray(Scanner& s, KeptRows& kept) {
    kept.found = true;
    if (!readRows(s, kept)) kept.cut = kept.broken = true;
}

}  // namespace

bool KeptRows::damaged() const {
    if (blank) return false;
    return unreadable > 0 || overLimit > 0 || broken || !found || (statedCount && *statedCount != entries());
}

KeptRows readKeptRows(std::string_view text, std::string_view rowsName, std::string_view countName) {
    KeptRows kept;
    Scanner s{text};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") s.at = 3;
    s.blanks();
    if (s.atEnd()) return kept;
    kept.blank = false;
    // The object's names in order, each value passed over whole, the rows
    // read entry by entry.
    bool whole = false;
    if (s.toObject()) {
        whole = s.take('}');
        while (!whole) {
            const std::optional<std::string_view> name = s.string();
            if (!name || !s.take(':')) break;
            std::optional<long long> count;
            if (*name == rowsName && s.take('[')) {
                readArray(s, kept);
                if (kept.cut) return kept;
            } else if (!countName.empty() && *name == countName) {
                long long n = 0;
                const Scanner::Whole w = s.wholeNumber(1'000'000'000, n);
                if (w == Scanner::Whole::Broken) break;
                if (w == Scanner::Whole::Number) count = n;
            } else if (!s.value()) {
                break;
            }
            // A count is taken only where its number ends before the next name.
            const bool more = s.take(',');
            if (more || s.take('}')) {
                if (count) kept.statedCount = count;
            } else {
                break;
            }
            if (!more) {
                s.blanks();
                whole = s.atEnd();
                break;
            }
        }
    }
    if (whole) return kept;
    kept.broken = true;
    // The rows may still stand whole after the fault.
    if (!kept.found)
        if (const std::size_t i = s.findName(rowsName, s.at); i != std::string_view::npos) {
            s.at = i;
            s.string();
            s.take(':');
            if (s.take('[')) readArray(s, kept);
        }
    return kept;
}

std::optional<std::pair<int, int>> readKeptPair(std::string_view text, std::string_view key) {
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

bool hasUnsavedCounts(const ClassRows& rows, const ClassRows& saved) {
    const auto counted = [](const ClassRows& rs) {
        ClassRows out;
        std::copy_if(rs.begin(), rs.end(), std::back_inserter(out), [](const ClassRow& r) { return r.both || r.one; });
        return out;
    };
    const ClassRows mine = counted(rows);
    return !mine.empty() && mine != counted(saved);
}

}  // namespace numora::engine
