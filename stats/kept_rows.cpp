#include "stats/kept_rows.h"

#include <cctype>
#include <cstddef>
#include <string>

namespace numora::stats {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A reader over JSON text that stops, without throwing, where the text does.
class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {}

    std::size_t at() const { return i_; }
    void moveTo(std::size_t i) { i_ = i < t_.size() ? i : t_.size(); }
    bool atEnd() { return blanks(), i_ >= t_.size(); }
    char peek() { return atEnd() ? '\0' : t_[i_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }

    // A string's text between its quotes, escapes left as they stand (the
    // names looked for hold none); nothing where no whole string starts here.
    std::optional<std::string_view> string() {
        if (!take('"')) return std::nullopt;
        const std::size_t from = i_;
        for (; i_ < t_.size(); ++i_) {
            if (t_[i_] == '\\') ++i_;
            else if (t_[i_] == '"') return t_.substr(from, i_++ - from);
        }
        return std::nullopt;
    }

    // Skips one value of any kind; false where the text is not JSON or stops.
    bool skipValue() {
        const char c = peek();
        if (c == '"') return string().has_value();
        if (c == '[' || c == '{') {
            const char close = c == '[' ? ']' : '}';
            ++i_;
            if (take(close)) return true;
            do {
                if (close == '}' && !(string() && take(':'))) return false;
                if (!skipValue()) return false;
            } while (take(','));
            return take(close);
        }
        const std::size_t from = i_;
        while (i_ < t_.size() &&
               (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' || t_[i_] == '+' || t_[i_] == '.'))
            ++i_;
        return i_ > from && i_ < t_.size();  // a bare word at the very end may be cut
    }

    // A whole number or null; nothing (and the position unchanged) for any other value.
    std::optional<std::optional<long long>> countOrNull() {
        blanks();
        const std::size_t from = i_;
        if (t_.substr(i_, 4) == "null") {
            i_ += 4;
            if (wordEnds()) return std::optional<long long>{};
        } else {
            long long n = 0;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9' && n <= kMaxClassCount)
                n = n * 10 + (t_[i_++] - '0');
            if (i_ > from && wordEnds()) return std::optional<long long>{n};
        }
        i_ = from;
        return std::nullopt;
    }

    // The position past the end of the value starting here (a bracketed one
    // counted by its brackets, strings respected); npos where the text stops first.
    std::size_t endOfEntry() const {
        int depth = 0;
        bool inString = false;
        for (std::size_t j = i_; j < t_.size(); ++j) {
            const char c = t_[j];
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
        for (std::size_t j = t_.find(quoted, from); j != std::string_view::npos; j = t_.find(quoted, j + 1)) {
            std::size_t k = j + quoted.size();
            while (k < t_.size() && isBlank(t_[k])) ++k;
            if (k < t_.size() && t_[k] == ':') return j;
        }
        return std::string_view::npos;
    }

private:
    void blanks() {
        while (i_ < t_.size() && isBlank(t_[i_])) ++i_;
    }
    bool wordEnds() const {
        return i_ < t_.size() && !std::isalnum(static_cast<unsigned char>(t_[i_])) && t_[i_] != '.';
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

// The array's entries from just past its '['; false when the text stops or
// stops being JSON before the array closes.
bool readRows(Scanner& s, KeptRows& kept) {
    if (s.take(']')) return true;
    for (;;) {
        if (s.atEnd()) return false;
        const std::size_t end = s.endOfEntry();
        if (end == std::string_view::npos) return false;
        bool read = false;
        ClassRow row;
        if (s.take('[')) {
            const auto both = s.countOrNull();
            if (both && s.take(',')) {
                const auto one = s.countOrNull();
                if (one && s.take(']') && s.at() == end) {
                    const auto inRange = [](const std::optional<long long>& v) { return !v || *v <= kMaxClassCount; };
                    if (inRange(*both) && inRange(*one)) {
                        read = true;
                        if (*both) row.both = static_cast<int>(**both);
                        if (*one) row.one = static_cast<int>(**one);
                    }
                }
            }
        }
        s.moveTo(end);
        if (!read) ++kept.unreadable;
        else if (kept.rows.size() >= static_cast<std::size_t>(kMaxClassRows)) ++kept.overLimit;
        else kept.rows.push_back(row);
        if (s.take(']')) return true;
        if (!s.take(',')) return false;
    }
}

// The array under the name at i (its quoted name), when a '[' follows the colon.
void readRowsAt(Scanner& s, std::size_t i, KeptRows& kept) {
    s.moveTo(i);
    s.string();
    s.take(':');
    if (!s.take('[')) return;
    kept.found = true;
    if (!readRows(s, kept)) kept.broken = true;
}

}  // namespace

bool KeptRows::damaged() const {
    if (blank) return false;
    return unreadable > 0 || overLimit > 0 || broken || !found || (statedCount && *statedCount != entries());
}

KeptRows readKeptRows(std::string_view text, std::string_view rowsName, std::string_view countName) {
    KeptRows kept;
    Scanner s(text);
    if (s.atEnd()) return kept;
    kept.blank = false;
    bool whole = false;
    if (s.take('{')) {
        if (s.take('}')) {
            whole = true;
        } else {
            for (;;) {
                const auto name = s.string();
                if (!name || !s.take(':')) break;
                if (*name == rowsName && s.peek() == '[') {
                    s.take('[');
                    kept.found = true;
                    if (!readRows(s, kept)) {
                        kept.broken = true;
                        return kept;
                    }
                } else if (!countName.empty() && *name == countName) {
                    if (const auto n = s.countOrNull(); n && *n) kept.statedCount = **n;
                    else if (!s.skipValue()) break;
                } else if (!s.skipValue()) {
                    break;
                }
                if (s.take(',')) continue;
                whole = s.take('}');
                break;
            }
        }
    }
    if (whole) return kept;
    kept.broken = true;
    // The rows may still stand whole after the fault.
    if (!kept.found)
        if (const std::size_t i = s.findName(rowsName, s.at()); i != std::string_view::npos) readRowsAt(s, i, kept);
    return kept;
}

}  // namespace numora::stats
