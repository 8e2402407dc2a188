// Rows kept between sessions as JSON text: the web page's store in the
// browser and the lab's kept session both hold the class's rows as an array
// of [both, one] pairs (null for an empty cell) under a name in one object,
// and may hold the number of rows beside it. A store damaged by a cut write,
// a hand edit or a value out of range loses only what cannot be read.
#pragma once

#include <optional>
#include <string_view>

#include "stats/class_table.h"

namespace numora::stats {

struct KeptRows {
    ClassRows rows;                        // every row read, in order; at most kMaxClassRows
    int unreadable = 0;                    // entries that are not a pair of counts (out of range, mistyped): left out
    int overLimit = 0;                     // readable rows past kMaxClassRows: left out
    bool found = false;                    // the text holds an array under the rows' name
    bool broken = false;                   // the text stops, or stops being JSON, before its object ends
    std::optional<long long> statedCount;  // the whole number under the count's name, when there is one
    bool blank = true;                     // the text held nothing but blanks

    // Entries seen in the array: rows kept and rows left out.
    long long entries() const { return static_cast<long long>(rows.size()) + unreadable + overLimit; }
    // Whether anything was left out or is in doubt: an entry left out, a
    // broken text, a stated count other than the entries seen, or text that
    // holds no array of rows. Blank text (nothing kept yet) is not damaged.
    bool damaged() const;
};

// Reads the array named rowsName of the JSON object in text, and the number
// named countName (none when countName is empty). Each entry that is a pair
// of counts (0 to kMaxClassCount, or null) becomes a row; any other entry is
// counted as unreadable and the reading goes on at the next one. Where the
// object's text is not JSON before the array, the array is looked for by its
// name after the fault. Rows read before a cut are kept. Never throws; never
// reads beyond text.
KeptRows readKeptRows(std::string_view text, std::string_view rowsName, std::string_view countName = {});

}  // namespace numora::stats
