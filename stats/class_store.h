// The class's rows as a front-end keeps them between sessions: a JSON object
// whose arrays of rows hold one [both, one] pair per group, each a count or
// null. A kept text can be damaged (cut short by a full disk or a killed
// program, edited by hand, written by a newer version), and whatever of it can
// still be read is the class's work: the reader keeps every row it can and
// says what it could not read, so that a front-end can tell the teacher and
// keep the damaged text.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "stats/class_table.h"

namespace numora::stats {

struct StoredRows {
    ClassRows rows;              // every row read, in order, at most kMaxClassRows
    bool found = false;          // the object has the key and an array starts there
    bool cut = false;            // the array breaks off (the text ends, or holds
                                 // something that is not JSON): the rows after
                                 // that point are lost
    int refused = 0;             // elements that are not a pair of counts from 0
                                 // to kMaxClassCount or null (a string, 8.5, -1,
                                 // 40000, three values), left out
    std::vector<int> refusedAt;  // the first few of them, from 1 as stored
    int beyondLimit = 0;         // rows read after the first kMaxClassRows, left out
    // Nothing was lost: every stored row is in rows.
    bool whole() const { return found && !cut && refused == 0 && beyondLimit == 0; }
};

// The rows stored under key in the JSON object text (UTF-8). Never throws,
// never reads beyond text; any text, however damaged, gives the rows before
// the damage.
StoredRows readStoredRows(std::string_view text, std::string_view key);

// The pair of integers [x, y] stored under key, none when it is missing or
// not such a pair.
std::optional<std::pair<int, int>> readStoredPair(std::string_view text, std::string_view key);

// Whether text is one whole JSON object and nothing after it: false for a text
// cut short or spoilt anywhere, also outside the rows.
bool isWholeStoredText(std::string_view text);

// Whether replacing rows would lose counts typed since saved: rows holds a
// count and its rows with a count differ from saved's (rows with both cells
// empty hold nothing).
bool hasUnsavedCounts(const ClassRows& rows, const ClassRows& saved);

}  // namespace numora::stats
