// Rows kept between sessions as JSON text: the web page's store in the
// browser and the lab's kept session both hold the class's rows as an array
// of [both, one] pairs (null for an empty cell) under a name in one object,
// and may hold the number of rows beside it. A kept text can be damaged (cut
// short by a full disk or a killed program, edited by hand, written by a newer
// version), and whatever of it can still be read is the class's work: the
// reader keeps every row it can and says what it could not read, so that a
// front-end can tell the teacher and keep the damaged text.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "class_data/class_table.h"

namespace numora::engine {

struct KeptRows {
    ClassRows rows;                        // every row read, in order; at most kMaxClassRows
    int unreadable = 0;                    // entries that are not a pair of counts from 0 to
                                           // kMaxClassCount or null (a string, 8.5, -1, 40000,
                                           // three values, spoilt text between brackets): left out
    std::vector<int> unreadableAt;         // the first few of them, from 1 as stored
    int overLimit = 0;                     // readable rows past kMaxClassRows: left out
    bool found = false;                    // the text holds an array under the rows' name
    bool cut = false;                      // that array breaks off (the text ends, or stops
                                           // being JSON between its entries): the rows after
                                           // that point are lost
    bool broken = false;                   // the text is not one whole JSON object: it stops, or
                                           // stops being JSON outside the entries, or goes on
                                           // after the object ends
    std::optional<long long> statedCount;  // the whole number under the count's name, when there is one
    bool blank = true;                     // the text held nothing but blanks
    friend bool operator==(const KeptRows&, const KeptRows&) = default;

    // Entries seen in the array: rows kept and rows left out.
    long long entries() const { return static_cast<long long>(rows.size()) + unreadable + overLimit; }
    // Whether anything was left out or is in doubt: an entry left out, a
    // broken text, a stated count other than the entries seen, or text that
    // holds no array of rows. Blank text (nothing kept yet) is not damaged.
    bool damaged() const;
};

// Reads the array named rowsName of the JSON object in text (UTF-8, a
// byte-order mark allowed), and the number named countName (none when
// countName is empty). Each entry that is a pair of counts (0 to
// kMaxClassCount, or null) becomes a row; any other entry is counted as
// unreadable and the reading goes on at the next one. Where the object's text
// is not JSON before the array, the array is looked for by its name after the
// fault. Rows read before a cut are kept. Never throws; never reads beyond
// text; nesting of any depth is passed over without deep recursion.
KeptRows readKeptRows(std::string_view text, std::string_view rowsName, std::string_view countName = {});

// The pair of integers [x, y] stored under key in the object, none when it is
// missing, not such a pair, or stands after damage to the text.
std::optional<std::pair<int, int>> readKeptPair(std::string_view text, std::string_view key);

// Whether replacing rows would lose counts typed since saved: rows holds a
// count and its rows with a count differ from saved's (rows with both cells
// empty hold nothing).
bool hasUnsavedCounts(const ClassRows& rows, const ClassRows& saved);

}  // namespace numora::engine
