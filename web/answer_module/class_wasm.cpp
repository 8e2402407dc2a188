// The class's runs as data (class_data/) as the answer page's worker sees
// them (answer_module.h): the same plain C++ the lab calls, each call's
// input and output in the vocabulary of class_data/class_json.h.
#include <cmath>
#include <cstdint>
#include <string>

#include "class_data/class_json.h"
#include "class_data/class_runs.h"
#include "class_data/class_store.h"
#include "class_data/run_checks.h"
#include "engine/mean_spread.h"
#include "engine/meetings_distribution.h"
#include "web/answer_module/answer_module.h"
#include "web/answer_module/module_buffers.h"

namespace numora {
namespace {

using engine::ClassJson;

using answer_module::put;

void badInput() { put({{"error", "badInput"}}); }

// The input as a JSON object; none for a size beyond it or other text.
std::optional<ClassJson> inputObject(std::uint32_t size) {
    // Tested before the bytes are viewed, because the size comes from the caller.
    if (size > answer_module::inputBytes().size()) return std::nullopt;
    // Parsed with exceptions off: bad text yields a discarded value, caught on the next line,
    // instead of a throw.
    ClassJson j = ClassJson::parse(answer_module::input(size), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::string stringIn(const ClassJson& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a literal true counts. A missing key, 1 or "true" all give false.
bool boolIn(const ClassJson& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// The runs under key: none when they are there but not all runs.
std::optional<engine::ClassRuns> runsIn(const ClassJson& j, const char* key) {
    const auto it = j.find(key);
    // Missing or null means no runs, which is valid; only a value that is there and wrong leads to
    // none. Callers rely on this difference to answer badInput.
    if (it == j.end() || it->is_null()) return engine::ClassRuns{};
    int unreadable = 0;
    engine::ClassRuns runs = engine::runsFromJson(*it, &unreadable);
    // A single unreadable run refuses the whole list, so a caller does not go on with fewer runs
    // than it was given. The array test is separate, as the counter alone need not tell that the
    // value was no list.
    if (!it->is_array() || unreadable > 0) return std::nullopt;
    return runs;
}

// Chosen columns: none when missing or null; false when they are there and wrong.
bool chosenIn(const ClassJson& j, std::optional<engine::CountColumns>& chosen) {
    const auto it = j.find("chosen");
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    // Requires the key to be there as a whole number from -1 to the limit. The test is made on
    // long long before the cast, so a very large number is refused and does not wrap into the
    // range.
    const auto column = [&](const char* key, int& out) {
        const auto c = it->find(key);
        if (c == it->end() || !c->is_number_integer()) return false;
        const auto v = c->get<long long>();
        if (v < -1 || v > engine::kMaxChoosableColumns) return false;
        out = static_cast<int>(v);
        return true;
    };
    engine::CountColumns c;
    // Both keys must be given, even when one column is not chosen: {"both": 0, "one": -1} passes,
    // {"both": 0} fails.
    if (!column("both", c.both) || !column("one", c.one)) return false;
    c.header = boolIn(*it, "header");
    // Assigned only after both columns passed, so a false result leaves the caller's value
    // untouched.
    chosen = c;
    return true;
}

// The unsaved flag is worked out from the class each time it is written. It is for the reader
// only: answer_class_store_write does not take it back.
ClassJson storedClassJson(const engine::StoredClass& c) {
    return {{"name", c.info.name},
            {"day", c.info.day},
            {"runs", engine::runsJson(c.runs)},
            {"saved", engine::runsJson(c.saved)},
            {"unsaved", engine::hasUnsavedRuns(c)}};
}

}  // namespace
}  // namespace numora

using namespace numora;

extern "C" {

void answer_class_runs_read(std::uint32_t size) {
    const std::optional<ClassJson> in = inputObject(size);
    std::optional<engine::CountColumns> chosen;
    // The order matters: the input is tested before it is dereferenced for the chosen columns.
    if (!in || !chosenIn(*in, chosen)) return badInput();
    put(engine::readRunsJson(engine::readClassRuns(stringIn(*in, "text"), chosen)));
}

void answer_class_runs_check(std::uint32_t size) {
    const std::optional<ClassJson> in = inputObject(size);
    if (!in) return badInput();
    const std::optional<engine::ClassRuns> runs = runsIn(*in, "runs");
    // Rules must be given, whereas missing runs pass as an empty list. A missing or unreadable set
    // of rules ends in badInput below.
    const std::optional<engine::CheckRules> rules =
        in->contains("rules") ? engine::rulesFromJson((*in)["rules"]) : std::nullopt;
    if (!runs || !rules) return badInput();
    // The checks are used twice, written out and passed on to classFigures, so the figures rest on
    // the same verdicts the page is shown.
    const std::vector<engine::RunCheck> checks = engine::checkRuns(*runs, *rules);
    ClassJson c = ClassJson::array();
    for (const engine::RunCheck& check : checks) c.push_back(engine::checkJson(check));
    put({{"rules", engine::rulesJson(*rules)},
         {"checks", c},
         {"figures", engine::figuresJson(engine::classFigures(*runs, checks))}});
}

void answer_class_runs_paste(std::uint32_t size) {
    const std::optional<ClassJson> in = inputObject(size);
    engine::PasteOptions options;
    if (!in || !chosenIn(*in, options.chosen)) return badInput();
    const std::optional<engine::ClassRuns> runs = runsIn(*in, "runs");
    if (!runs) return badInput();
    options.replace = boolIn(*in, "replace");
    options.addRepeated = boolIn(*in, "addRepeated");
    // Any mode other than "one", a missing one included, is taken as both moving.
    options.mode = stringIn(*in, "mode") == "one" ? kOneMoves : kBothMove;
    const engine::PastedRuns p = engine::pasteRuns(*runs, stringIn(*in, "text"), options);
    put({{"outcome", engine::outcomeName(p.outcome)},
         {"runs", engine::runsJson(p.runs)},
         {"added", p.added},
         {"alreadyThere", p.alreadyThere},
         {"removed", p.removed},
         {"read", engine::readRunsJson(p.read)}});
}

// The recorded runs come as text and are added to the runs given; the answer carries the resulting
// runs, so the caller replaces its own list with them.
void answer_class_runs_take(std::uint32_t size) {
    const std::optional<ClassJson> in = inputObject(size);
    if (!in) return badInput();
    const std::optional<engine::ClassRuns> runs = runsIn(*in, "runs");
    if (!runs) return badInput();
    // Without a class in the input an empty object is read instead, so the key may be left out.
    const engine::ClassInfo only = engine::classInfoFromJson(in->value("class", ClassJson::object()));
    const engine::TakenClassRuns t = engine::takeRuns(*runs, stringIn(*in, "text"), only);
    put({{"outcome", engine::outcomeName(t.outcome)},
         {"runs", engine::runsJson(t.runs)},
         {"added", t.added},
         {"alreadyTaken", t.alreadyTaken}});
}

void answer_class_runs_file(std::uint32_t size) {
    // Emptied first, so that each early return below leaves an empty file and not the output of
    // the call before. The result is plain text, which has no place for an error object.
    answer_module::output().clear();
    const std::optional<ClassJson> in = inputObject(size);
    if (!in) return;
    const std::optional<engine::ClassRuns> runs = runsIn(*in, "runs");
    if (!runs) return;
    const engine::ClassInfo info = engine::classInfoFromJson(in->value("class", ClassJson::object()));
    // Only a string of exactly one tab selects tabs; anything else, or no delimiter, gives commas.
    answer_module::output() = engine::formatClassFile(info, *runs, stringIn(*in, "delimiter") == "\t" ? '\t' : ',');
}

// Missing strings are read as empty and not refused, so a class without a name or day still gets
// an answer. Whether the day can be used is reported in validDay.
void answer_class_name(std::uint32_t size) {
    const std::optional<ClassJson> in = inputObject(size);
    if (!in) return badInput();
    const engine::ClassInfo info{stringIn(*in, "name"), stringIn(*in, "day")};
    const engine::HandoutClass handout = engine::handoutClass(info, stringIn(*in, "today"));
    put({{"title", engine::classTitle(info)},
         {"fileName", engine::classFileName(info, boolIn(*in, "tabSeparated"))},
         {"validDay", engine::validDay(info.day)},
         {"handout", {{"name", handout.name}, {"month", handout.month}, {"day", handout.day}}}});
}

void answer_class_store_read(std::uint32_t size) {
    // The stored text is handed on unparsed, without inputObject, so the size has to be tested
    // here.
    if (size > answer_module::inputBytes().size()) return badInput();
    // Damage is reported through the store's own fields and not as badInput: the classes that
    // could be read come back together with the counts of what could not.
    const engine::ClassStore s = engine::readClassStore(answer_module::input(size));
    ClassJson classes = ClassJson::array();
    for (const engine::StoredClass& c : s.classes) classes.push_back(storedClassJson(c));
    put({{"classes", classes},
         {"current", s.current},
         {"blank", s.blank},
         {"older", s.older},
         {"damaged", s.damaged},
         {"unreadableRuns", s.unreadableRuns},
         {"unreadableClasses", s.unreadableClasses}});
}

// Takes the classes in the shape answer_class_store_read writes them. Everything is checked before
// the store is written, so one bad class or run refuses the whole store instead of saving it with
// parts missing.
void answer_class_store_write(std::uint32_t size) {
    const std::optional<ClassJson> in = inputObject(size);
    if (!in) return badInput();
    engine::ClassStore s;
    const auto classes = in->find("classes");
    if (classes == in->end() || !classes->is_array() || classes->size() > engine::kMaxStoredClasses) return badInput();
    for (const ClassJson& c : *classes) {
        if (!c.is_object()) return badInput();
        // Either list may be missing and then counts as empty; a list that is there must be
        // readable in full.
        const std::optional<engine::ClassRuns> runs = runsIn(c, "runs"), saved = runsIn(c, "saved");
        if (!runs || !saved) return badInput();
        // The name and day are read from the class object itself, where storedClassJson puts them
        // beside the runs, and not from a nested "class" object as in the other calls.
        s.classes.push_back({engine::classInfoFromJson(c), *runs, *saved});
    }
    const auto current = in->find("current");
    // If it is missing or no whole number, the store keeps its default current class.
    if (current != in->end() && current->is_number_integer()) s.current = current->get<int>();
    answer_module::output() = engine::writeClassStore(s);
}

void answer_class_flag_sources() {
    ClassJson a = ClassJson::array();
    for (const std::string_view source : engine::flagReasonSources()) a.push_back(source);
    put(a);
}

void answer_meetings_distribution(int mode, int momoX, int momoY, int dogX, int dogY, int maxCount) {
    // Tested on the full int before the cast to 16 bits. Otherwise a mode such as 65536 would wrap
    // to 0 and could pass for another one; an unknown mode is handed on as kNoMode.
    const bool known = mode == kBothMove || mode == kOneMoves;
    const engine::MeetingsDistribution d = engine::meetingsDistribution(
        static_cast<std::int16_t>(known ? mode : kNoMode), {momoX, momoY}, {dogX, dogY}, maxCount);
    // An empty list of chances is how a refusal shows, so it is answered with an error and none of
    // the figures below are read.
    if (d.chance.empty()) return put({{"error", "badArguments"}});
    put({{"mode", mode == kOneMoves ? "one" : "both"},
         {"momo", {momoX, momoY}},
         {"dog", {dogX, dogY}},
         {"chance", d.chance},
         {"beyond", d.beyond},
         {"mean", d.mean()},
         {"plausibleMaximum", engine::plausibleMaximum(d)}});
}

void answer_mean_spread(int mode, int momoX, int momoY, int dogX, int dogY, int runs, double classMean) {
    const bool known = mode == kBothMove || mode == kOneMoves;
    // A classMean of NaN or infinity means that no mean is given. It is passed on as none, so the
    // spread can be asked for before the class has a mean.
    const std::optional<engine::MeanSpread> s =
        engine::meanSpread(static_cast<std::int16_t>(known ? mode : kNoMode), {momoX, momoY}, {dogX, dogY}, runs,
                           std::isfinite(classMean) ? std::optional<double>(classMean) : std::nullopt);
    if (!s) return put({{"error", "badArguments"}});
    // For the two optional values the conditions test whether a value is there, not what it is: a
    // mean of 0 is written as 0, and only a missing one becomes null.
    put({{"runs", s->runs},
         {"exact", s->exact},
         {"deviation", s->deviation},
         {"halfWidth", s->halfWidth},
         {"classMean", s->classMean ? ClassJson(*s->classMean) : ClassJson(nullptr)},
         {"within", s->within ? ClassJson(*s->within) : ClassJson(nullptr)}});
}

}  // extern "C"
