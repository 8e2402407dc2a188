#include "simulation/run_trace_json.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <initializer_list>

namespace numora {
namespace {

using Json = nlohmann::json;

std::uint32_t bitsOf(float t) { return std::bit_cast<std::uint32_t>(t); }

Json point(LatticePoint p) { return Json::array({p.x, p.y}); }

// Fills from the last digit backwards, four bits at a time, so leading zeros stay: 255 gives
// fourteen zeros and then ff. Reader::state refuses any other length.
std::string hex64(std::uint64_t v) {
    char text[17];
    for (int i = 15; i >= 0; --i, v >>= 4) text[i] = "0123456789abcdef"[v & 15];
    text[16] = '\0';
    return text;
}

// Reads the schema's parts, noting the first fault.
struct Reader {
    std::string* why;
    bool ok = true;

    // Later faults leave *why alone, so it keeps the first one. The false it returns lets bool
    // checks return the call directly; the others discard it with a comma and return their own
    // value.
    bool fail(std::string_view what) {
        if (ok && why) *why = what;
        ok = false;
        return false;
    }

    bool exactMembers(const Json& o, std::initializer_list<const char*> names, std::string_view what) {
        if (!o.is_object()) return fail(std::string(what) + " is not an object");
        for (const char* n : names)
            if (!o.contains(n)) return fail(std::string(what) + " lacks " + n);
        // All the names are present by now and an object's keys are unique, so a different size
        // can only mean an extra member. This needs the names in the list to be distinct.
        if (o.size() != names.size()) return fail(std::string(what) + " has a member of no meaning");
        return true;
    }

    // Returns 0 on a fault, which may itself lie in range, so callers must look at ok. A number
    // written as 1.0 is refused, since it parses as floating point.
    std::int64_t integer(const Json& v, std::int64_t low, std::int64_t high, std::string_view what) {
        if (!v.is_number_integer()) return fail(std::string(what) + " is not a whole number"), 0;
        // An unsigned value above high becomes high + 1 before any cast, and the range check then
        // refuses it. Cast directly, 18446744073709551615 would turn into -1 and pass as a mode.
        const std::int64_t n = v.is_number_unsigned() ? (v.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                                                             ? high + 1
                                                             : static_cast<std::int64_t>(v.get<std::uint64_t>()))
                                                      : v.get<std::int64_t>();
        if (n < low || n > high) return fail(std::string(what) + " is out of range"), 0;
        return n;
    }

    // A reading of the clock: a time of day, which the replay's arithmetic
    // of elapsed seconds takes for granted.
    float time(const Json& v, std::string_view what) {
        const float t = std::bit_cast<float>(static_cast<std::uint32_t>(integer(v, 0, 0xFFFFFFFFLL, what)));
        // Written as a negated range so that the bits of a NaN, which fails every comparison, are
        // refused too. After a fault in integer the bits are 0, which reads as 0.0 and passes,
        // leaving the first fault in place.
        if (!(t >= 0.0f && t < kSecondsPerDay)) return fail(std::string(what) + " is no time of day"), 0.0f;
        return t;
    }

    bool boolean(const Json& v, std::string_view what) {
        if (!v.is_boolean()) return fail(std::string(what) + " is not true or false");
        return v.get<bool>();
    }

    LatticePoint latticePoint(const Json& v, std::string_view what) {
        if (!v.is_array() || v.size() != 2) return fail(std::string(what) + " is not a point"), LatticePoint{};
        return {static_cast<int>(integer(v[0], kLatticeMin, kLatticeMax, what)),
                static_cast<int>(integer(v[1], kLatticeMin, kLatticeMax, what))};
    }

    std::uint64_t state(const Json& v) {
        if (!v.is_string() || v.get_ref<const std::string&>().size() != 16)
            return fail("random is not 16 hex digits"), 0;
        const std::string& s = v.get_ref<const std::string&>();
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
        // from_chars also accepts capital A to F; this loop admits only the small letters hex64
        // writes, so each state has one spelling.
        for (const char c : s)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return fail("random is not 16 hex digits"), 0;
        if (ec != std::errc{} || end != s.data() + s.size()) return fail("random is not 16 hex digits"), 0;
        return value;
    }
};

}  // namespace

Json runTraceToJson(const RunTrace& t) {
    Json ticks = Json::array();
    for (const TraceTick& k : t.ticks)
        ticks.push_back(Json::array({k.walker == Walker::Dog ? 1 : 2, bitsOf(k.tickTime), bitsOf(k.reseed)}));
    Json j = Json::object();
    j["v"] = 1;
    j["mode"] = t.mode;
    j["momo"] = point(t.momo);
    j["dog"] = point(t.dog);
    j["random"] = hex64(t.randomState);
    j["prior"] = Json::array({bitsOf(t.priorDogTickTime), bitsOf(t.priorMomoTickTime)});
    j["start"] = bitsOf(t.start);
    j["ticks"] = std::move(ticks);
    j["stopped"] = t.stopped;
    // A braced list whose items are all pairs starting with a string becomes a JSON object, not an
    // array.
    j["result"] = {{"meetings", t.result.meetings}, {"seconds", t.result.seconds},  {"finished", t.result.finished},
                   {"dog", point(t.result.dog)},    {"momo", point(t.result.momo)}, {"path", t.result.path}};
    return j;
}

std::string runTraceJson(const RunTrace& trace) { return runTraceToJson(trace).dump(); }

std::optional<RunTrace> runTraceFromJson(const Json& j, std::string* why) {
    Reader r{why};
    // Has to return at once: j is const, and looking up a missing key in a const JSON object is
    // undefined behaviour.
    if (!r.exactMembers(j, {"v", "mode", "momo", "dog", "random", "prior", "start", "ticks", "stopped", "result"},
                        "the trace"))
        return std::nullopt;
    RunTrace t;
    if (r.integer(j["v"], 1, 1, "v") != 1) return std::nullopt;
    const std::int64_t mode = r.integer(j["mode"], -1, 1, "mode");
    // 0 lies inside the range -1 to 1 given above, so it needs a test of its own.
    if (r.ok && mode == 0) r.fail("mode is neither 1 nor -1");
    t.mode = static_cast<std::int16_t>(mode);
    t.momo = r.latticePoint(j["momo"], "momo");
    t.dog = r.latticePoint(j["dog"], "dog");
    t.randomState = r.state(j["random"]);
    const Json& prior = j["prior"];
    if (!prior.is_array() || prior.size() != 2) r.fail("prior is not two readings");
    else {
        t.priorDogTickTime = r.time(prior[0], "prior");
        t.priorMomoTickTime = r.time(prior[1], "prior");
    }
    t.start = r.time(j["start"], "start");
    const Json& ticks = j["ticks"];
    if (!ticks.is_array()) r.fail("ticks is not a list");
    else if (ticks.size() > kMaxTraceTicks) r.fail("too many ticks");
    else {
        // Reserved only after the size check, so the input cannot ask for more than kMaxTraceTicks
        // entries.
        t.ticks.reserve(ticks.size());
        for (const Json& k : ticks) {
            if (!k.is_array() || k.size() != 3) {
                r.fail("a tick is not [timer, tick time, reseed]");
                break;
            }
            const std::int64_t timer = r.integer(k[0], 1, 2, "a tick's timer");
            // A braced list is evaluated left to right, so the tick time's fault is noted before
            // the reseed's. A bad timer reads as 0 and is stored as Momotaro, but the trace is
            // then discarded.
            t.ticks.push_back(
                {timer == 1 ? Walker::Dog : Walker::Momotaro, r.time(k[1], "a tick time"), r.time(k[2], "a reseed")});
            if (!r.ok) break;
        }
    }
    t.stopped = r.boolean(j["stopped"], "stopped");
    const Json& result = j["result"];
    // The lookups inside rely on this check having found every member.
    if (r.exactMembers(result, {"meetings", "seconds", "finished", "dog", "momo", "path"}, "result")) {
        t.result.meetings = static_cast<std::int32_t>(r.integer(result["meetings"], 0, kMeetCountLimit, "meetings"));
        t.result.seconds = static_cast<std::int32_t>(r.integer(result["seconds"], 0, 86400, "seconds"));
        t.result.finished = r.boolean(result["finished"], "finished");
        t.result.dog = r.latticePoint(result["dog"], "the dog's end");
        t.result.momo = r.latticePoint(result["momo"], "Momotaro's end");
        t.result.path = static_cast<std::uint32_t>(r.integer(result["path"], 0, 0xFFFFFFFFLL, "path"));
    }
    // Faults noted since the version check all end here, and the partly filled trace is dropped.
    if (!r.ok) return std::nullopt;
    return t;
}

}  // namespace numora
