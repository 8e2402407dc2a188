/*
 * Converts the class's runs, checks, figures, rules, tables and readings to JSON, and reads runs,
 * class info and rules back. The writers put null for an unknown optional value. The readers test
 * type and range before they take a value, so malformed input ends as none or as an empty field
 * instead of an exception. That rule sits in the small helpers: intOf bounds whole numbers,
 * pointOf and ticksOf build pairs on it, and field and textField take a missing or null key as
 * unknown. runFromJson chains them for one run, and runsFromJson applies it entry by entry.
 */
#include "class_data/class_json.h"

namespace numora::engine {

namespace {

ClassJson pointJson(const std::optional<LatticePoint>& p) {
    return p ? ClassJson::array({p->x, p->y}) : ClassJson(nullptr);
}

template <class T>
ClassJson optionalJson(const std::optional<T>& v) {
    // An explicit null keeps the key in place, so unknown can be told from 0 or false.
    return v ? ClassJson(*v) : ClassJson(nullptr);
}

// A whole number from lowest to highest, or none.
std::optional<int> intOf(const ClassJson& j, int lowest, int highest) {
    if (!j.is_number_integer()) return std::nullopt;
    // Read as long long so that the bounds are tested before narrowing: 4294967297 cast straight
    // to a 32-bit int would pass as 1.
    const auto v = j.get<long long>();
    if (v < lowest || v > highest) return std::nullopt;
    return static_cast<int>(v);
}

// The field key of j read by read into out: true when it is missing or null
// (out stays unknown) or reads; false when it is there and does not.
template <class T, class Read>
bool field(const ClassJson& j, const char* key, std::optional<T>& out, Read read) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // A failed read leaves out empty, and that is what the result reports: for "seconds", null is
    // true and unknown, while -1 is false and makes runFromJson refuse the run.
    out = read(*it);
    return out.has_value();
}

std::optional<LatticePoint> pointOf(const ClassJson& j) {
    // The size is tested before j[0] and j[1], since indexing a const array past its end is
    // undefined.
    if (!j.is_array() || j.size() != 2) return std::nullopt;
    const std::optional<int> x = intOf(j[0], kLatticeMin, kLatticeMax), y = intOf(j[1], kLatticeMin, kLatticeMax);
    if (!x || !y) return std::nullopt;
    return LatticePoint{*x, *y};
}

// The limit counts bytes, not characters. A longer text is refused, not cut, and out then keeps
// the value it came with.
bool textField(const ClassJson& j, const char* key, std::string& out, std::size_t most) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>().size() > most) return false;
    out = it->get<std::string>();
    return true;
}

ClassJson ticksJson(const RunTicks& t) { return ClassJson::array({t.dog, t.momo}); }

// The dog's ticks come first, in the order ticksJson writes them.
std::optional<RunTicks> ticksOf(const ClassJson& j) {
    if (!j.is_array() || j.size() != 2) return std::nullopt;
    const std::optional<int> d = intOf(j[0], 0, 1 << 30), m = intOf(j[1], 0, 1 << 30);
    if (!d || !m) return std::nullopt;
    return RunTicks{*d, *m};
}

// A mode without a column keeps its negative index here; it does not become null.
ClassJson columnsJson(const CountColumns& c) { return {{"both", c.both}, {"one", c.one}, {"header", c.header}}; }

}  // namespace

ClassJson runJson(const ClassRun& r) {
    ClassJson j{{"mode", r.mode == kOneMoves ? "one" : "both"},
                {"meetings", r.meetings},
                {"who", r.who},
                {"momo", pointJson(r.momo)},
                {"dog", pointJson(r.dog)},
                {"seconds", optionalJson(r.seconds)},
                {"finished", optionalJson(r.finished)},
                {"dogTicks", optionalJson(r.dogTicks)},
                {"momoTicks", optionalJson(r.momoTicks)},
                {"className", r.className},
                {"day", r.day},
                {"id", r.id},
                {"included", r.included}};
    // Only where the record kept it: a run of an older record reads as it did.
    if (r.firstMeetingTicks) j["firstMeetingTicks"] = *r.firstMeetingTicks;
    return j;
}

ClassJson runsJson(const ClassRuns& runs) {
    // Made as an array from the start: a default ClassJson is null, and an empty list of runs
    // would stay null.
    ClassJson a = ClassJson::array();
    for (const ClassRun& r : runs) a.push_back(runJson(r));
    return a;
}

std::optional<ClassRun> runFromJson(const ClassJson& j) {
    if (!j.is_object()) return std::nullopt;
    ClassRun r;
    const auto mode = j.find("mode");
    if (mode == j.end() || !mode->is_string()) return std::nullopt;
    if (*mode == "both") r.mode = kBothMove;
    else if (*mode == "one") r.mode = kOneMoves;
    else return std::nullopt;
    const auto meetings = j.find("meetings");
    // The test against end comes first because a missing key has no value to hand to intOf.
    const std::optional<int> count = meetings == j.end() ? std::nullopt : intOf(*meetings, 0, kMaxClassCount);
    if (!count) return std::nullopt;
    r.meetings = *count;
    const auto counted = [](const ClassJson& v) { return intOf(v, 0, kMaxClassCount); };
    const auto boolean = [](const ClassJson& v) {
        return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt;
    };
    // The chain stops at the first field that is present but wrong, and the partly filled run is
    // then dropped. Seconds and ticks may be 0, but firstMeetingTicks starts at 1, because a run
    // without a known meeting leaves it out.
    const bool read = field(j, "momo", r.momo, pointOf) && field(j, "dog", r.dog, pointOf) &&
                      field(j, "seconds", r.seconds, counted) && field(j, "finished", r.finished, boolean) &&
                      field(j, "dogTicks", r.dogTicks, counted) && field(j, "momoTicks", r.momoTicks, counted) &&
                      field(j, "firstMeetingTicks", r.firstMeetingTicks,
                            [](const ClassJson& v) { return intOf(v, 1, kMaxClassCount); }) &&
                      textField(j, "who", r.who, 1000) && textField(j, "className", r.className, 1000) &&
                      textField(j, "day", r.day, 10) && textField(j, "id", r.id, 64);
    // An empty day is an unknown one and passes. "2024-02-30" fits the ten bytes but is no date,
    // so it refuses the run.
    if (!read || (!r.day.empty() && !validDay(r.day))) return std::nullopt;
    // Read through an optional because the run holds a plain bool: missing or null becomes false,
    // while a text such as "yes" refuses the run.
    std::optional<bool> included;
    if (!field(j, "included", included, boolean)) return std::nullopt;
    r.included = included.value_or(false);
    return r;
}

ClassRuns runsFromJson(const ClassJson& j, int* unreadable) {
    ClassRuns runs;
    if (!j.is_array()) return runs;
    for (const ClassJson& e : j) {
        // An entry past kMaxClassRows is counted as unreadable too, even if it reads. The counter
        // is added to and not reset, so the caller sets its starting value.
        if (const std::optional<ClassRun> r = runFromJson(e);
            r && runs.size() < static_cast<std::size_t>(kMaxClassRows))
            runs.push_back(*r);
        else if (unreadable != nullptr) ++*unreadable;
    }
    return runs;
}

ClassJson classInfoJson(const ClassInfo& info) { return {{"name", info.name}, {"day", info.day}}; }

ClassInfo classInfoFromJson(const ClassJson& j) {
    ClassInfo info;
    if (!j.is_object()) return info;
    // Each field is judged alone here, unlike in runFromJson: a wrong day is emptied and the name
    // stays.
    if (!textField(j, "name", info.name, 1000)) info.name.clear();
    if (!textField(j, "day", info.day, 10) || !validDay(info.day)) info.day.clear();
    return info;
}

ClassJson checkJson(const RunCheck& check) {
    ClassJson flags = ClassJson::array();
    for (const FlagReason& f : check.flags)
        flags.push_back({{"flag", flagName(f.flag)}, {"reason", f.source}, {"args", f.args}});
    return {{"flags", flags}, {"counted", check.counted}};
}

ClassJson figuresJson(const ClassFigures& f) {
    // One lambda for both modes keeps the keys of the two objects alike.
    const auto mode = [](const ModeFigures& m) {
        return ClassJson{{"counted", m.counted},
                         {"leftOut", m.leftOut},
                         {"mean", optionalJson(m.mean)},
                         {"counts", m.counts},
                         {"firstMeetings", m.firstMeetings},
                         {"meanSecondsToFirstMeeting", optionalJson(m.meanSecondsToFirstMeeting)}};
    };
    return {{"both", mode(f.both)}, {"one", mode(f.one)}, {"flagged", f.flagged}, {"included", f.included}};
}

ClassJson rulesJson(const CheckRules& r) {
    return {{"momo", pointJson(r.momo)},         {"dog", pointJson(r.dog)}, {"bothTicks", ticksJson(r.bothTicks)},
            {"oneTicks", ticksJson(r.oneTicks)}, {"maxBoth", r.maxBoth},    {"maxOne", r.maxOne}};
}

std::optional<CheckRules> rulesFromJson(const ClassJson& j) {
    // j is const, so operator[] needs a key that exists; contains has to be asked before each
    // access below.
    if (!j.is_object() || !j.contains("momo") || !j.contains("dog")) return std::nullopt;
    const std::optional<LatticePoint> momo = pointOf(j["momo"]), dog = pointOf(j["dog"]);
    if (!momo || !dog) return std::nullopt;
    CheckRules r;
    // The four limits count as given only together. If oneTicks is missing, a maxBoth that is
    // there goes unread and all four come from checkRules.
    const bool given =
        j.contains("maxBoth") && j.contains("maxOne") && j.contains("bothTicks") && j.contains("oneTicks");
    if (!given) r = checkRules(*momo, *dog);
    // Set after checkRules, so the starting points are the ones read whichever way r was filled.
    r.momo = *momo;
    r.dog = *dog;
    if (!given) return r;
    const std::optional<int> maxBoth = intOf(j["maxBoth"], 0, kMaxClassCount),
                             maxOne = intOf(j["maxOne"], 0, kMaxClassCount);
    const std::optional<RunTicks> bothTicks = ticksOf(j["bothTicks"]), oneTicks = ticksOf(j["oneTicks"]);
    // A key that is present but null does not fall back to the defaults: intOf or ticksOf gives
    // none, and the rules are refused.
    if (!maxBoth || !maxOne || !bothTicks || !oneTicks) return std::nullopt;
    r.maxBoth = *maxBoth;
    r.maxOne = *maxOne;
    r.bothTicks = *bothTicks;
    r.oneTicks = *oneTicks;
    return r;
}

ClassJson classRowsJson(const ClassRows& rows) {
    ClassJson a = ClassJson::array();
    // The braces become an array, since numbers and nulls cannot be taken for pairs of key and
    // value. A row with 3 and an empty cell gives [3, null].
    for (const ClassRow& r : rows) a.push_back({optionalJson(r.both), optionalJson(r.one)});
    return a;
}

// The likely columns are worked out from the table at the time of writing, through
// likelyCountColumns.
ClassJson classTableJson(const ClassTable& t) {
    return {{"error", errorName(t.error)},
            {"rows", classRowsJson(t.rows)},
            {"line", t.line},
            {"cell", t.cell},
            {"shownCell", shownCell(t.cell)},
            {"columnCount", t.columnCount},
            {"preview", t.preview},
            {"naming", namingName(t.naming)},
            {"likely", columnsJson(likelyCountColumns(t))},
            {"repeatedHeaders", t.repeatedHeaders}};
}

// The count columns are written flat beside the run's other columns. The delimiter is wrapped in a
// string because a bare char would come out as a number. The nested table has an error, line and
// cell of its own.
ClassJson readRunsJson(const ReadRuns& r) {
    const RunColumns& c = r.columns;
    return {{"error", errorName(r.error)},
            {"runs", runsJson(r.runs)},
            {"format", formatName(r.format)},
            {"columns",
             {{"both", c.counts.both},
              {"one", c.counts.one},
              {"header", c.counts.header},
              {"momoX", c.momoX},
              {"momoY", c.momoY},
              {"dogX", c.dogX},
              {"dogY", c.dogY},
              {"seconds", c.seconds},
              {"ending", c.ending},
              {"dogTicks", c.dogTicks},
              {"momoTicks", c.momoTicks},
              {"who", c.who},
              {"className", c.className},
              {"day", c.day},
              {"id", c.id},
              {"firstMeeting", c.firstMeeting},
              {"included", c.included}}},
            {"delimiter", std::string(1, r.delimiter)},
            {"repeatedHeaders", r.repeatedHeaders},
            {"class", classInfoJson(r.info)},
            {"line", r.line},
            {"cell", r.cell},
            {"shownCell", shownCell(r.cell)},
            {"table", classTableJson(r.table)}};
}

ClassJson classCountsJson(const ClassCounts& counts) {
    const auto orNull = [](const std::optional<double>& v) { return v ? ClassJson(*v) : ClassJson(nullptr); };
    // A mode without runs gives runs 0, an empty relative array and a null mean.
    const auto mode = [&](const ModeCounts& m) {
        return ClassJson{{"runs", m.runs}, {"relative", m.relative}, {"mean", orNull(m.mean)}};
    };
    return {{"both", mode(counts.both)},
            {"one", mode(counts.one)},
            {"pairs", counts.pairs},
            {"oneAsOftenOrMore", orNull(counts.oneAsOftenOrMore)}};
}

// entries and damaged are worked out by calls on k while writing; the other values are its fields
// as they stand.
ClassJson keptRowsJson(const KeptRows& k) {
    return {{"rows", classRowsJson(k.rows)},
            {"unreadable", k.unreadable},
            {"unreadableAt", k.unreadableAt},
            {"overLimit", k.overLimit},
            {"entries", k.entries()},
            {"statedCount", k.statedCount ? ClassJson(*k.statedCount) : ClassJson(nullptr)},
            {"found", k.found},
            {"cut", k.cut},
            {"broken", k.broken},
            {"blank", k.blank},
            {"damaged", k.damaged()}};
}

}  // namespace numora::engine
