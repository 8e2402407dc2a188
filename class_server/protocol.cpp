/*
 * Turns a connection's text into one typed message, or into Broken with a reason, and builds the
 * JSON sent about runs and devices. readMessage checks size, then JSON, then the type, and hands a
 * first message to readHello; later ones are matched against what the sender's role may send. The
 * checks look at form alone: whether a key, token or code belongs to a class is not decided here.
 * No state is kept, so the caller must pass in whether hello was said and by whom.
 */
#include "class_server/protocol.h"

#include <initializer_list>

namespace numora::classroom {
namespace {

using Json = nlohmann::json;

// Counts the listed members that are present and compares with the object's size, so an unlisted
// member shows as a difference: a teacher's hello with one extra member has found 4 and size 5. A
// name listed twice would be counted twice and spoil the sum.
bool onlyMembers(const Json& j, std::initializer_list<const char*> required,
                 std::initializer_list<const char*> optional) {
    std::size_t found = 0;
    for (const char* n : required) {
        if (!j.contains(n)) return false;
        ++found;
    }
    for (const char* n : optional) found += j.contains(n) ? 1 : 0;
    return found == j.size();
}

// The contains() test must come first: reading a missing member of a const object with [] is
// undefined in nlohmann::json.
bool isString(const Json& j, const char* name) { return j.contains(name) && j[name].is_string(); }

// Lowercase letters and 2 to 7 only, so 0, 1, 8, 9 and capitals are refused.
bool isBase32(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '2' && c <= '7'))) return false;
    return true;
}

bool isDigits(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

Message readHello(const Json& j) {
    if (!isString(j, "role") || !j.contains("v") || j["v"] != 1) return Broken{"bad-schema"};
    Hello h;
    if (j["role"] == "teacher") {
        if (!onlyMembers(j, {"type", "v", "role", "key"}, {}) || !isString(j, "key")) return Broken{"bad-schema"};
        h.teacher = true;
        h.key = j["key"];
        if (!isBase32(h.key, 26)) return Broken{"bad-key"};
        return h;
    }
    if (j["role"] != "student") return Broken{"bad-schema"};
    const bool byToken = j.contains("token"), byCode = j.contains("code");
    // Equal means both or neither was sent; a student gives exactly one of the two.
    if (byToken == byCode) return Broken{"bad-schema"};
    if (!onlyMembers(j, {"type", "v", "role", "device"}, {"token", "code", "name"}) || !isString(j, "device") ||
        (j.contains("name") && !j["name"].is_string()) || (byToken && !isString(j, "token")) ||
        (byCode && !isString(j, "code")))
        return Broken{"bad-schema"};
    h.device = j["device"];
    if (!isId(h.device)) return Broken{"bad-schema"};
    if (byToken) {
        h.token = j["token"];
        if (!isBase32(h.token, 26)) return Broken{"bad-token"};
    } else {
        h.code = j["code"];
        if (!isDigits(h.code, 6)) return Broken{"bad-code"};
    }
    if (j.contains("name")) {
        // The limit is in bytes of the text as sent, before cleaning: 85 characters of three bytes
        // pass with 255, 86 do not with 258.
        const std::string& name = j["name"].get_ref<const std::string&>();
        if (name.size() > 256) return Broken{"bad-schema"};
        h.name = cleanName(name);
    }
    return h;
}

}  // namespace

bool isId(std::string_view text) {
    if (text.size() < 16 || text.size() > 64) return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

Message readMessage(std::string_view text, bool greeted, bool teacher) {
    if (text.size() > kMaxMessageBytes) return Broken{"too-big"};
    // With exceptions off, a parse error comes back as a discarded value instead of a throw.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return Broken{"bad-json"};
    if (!j.is_object() || !isString(j, "type")) return Broken{"bad-schema"};
    const std::string type = j["type"];
    if (!greeted) {
        if (type != "hello") return Broken{"bad-schema"};
        // The type is tested before this tighter limit, so a large message of another type is
        // bad-schema, not too-big. Once greeted, a second hello matches no branch below and is
        // bad-schema too.
        if (text.size() > kMaxHelloBytes) return Broken{"too-big"};
        return readHello(j);
    }
    if (!teacher) {
        // The order matters: onlyMembers proves that trace exists before [] reads it, since [] on
        // this non-const object would add a missing member, and isString comes before get_ref,
        // which needs a string.
        if (type != "run" || !onlyMembers(j, {"type", "runId", "trace"}, {}) || !isString(j, "runId") ||
            !isId(j["runId"].get_ref<const std::string&>()) || !j["trace"].is_object())
            return Broken{"bad-schema"};
        return RunMessage{j["runId"], std::move(j["trace"])};  // a trace is large: moved, not copied
    }
    if (text.size() > kMaxControlBytes) return Broken{"too-big"};
    Control c{type, false, {}};
    if (type == "pause" && onlyMembers(j, {"type", "paused"}, {}) && j["paused"].is_boolean()) {
        c.on = j["paused"];
        return c;
    }
    if (type == "answer" && onlyMembers(j, {"type", "shown"}, {}) && j["shown"].is_boolean()) {
        c.on = j["shown"];
        return c;
    }
    if (type == "remove-run" && onlyMembers(j, {"type", "runId"}, {}) && isString(j, "runId")) {
        c.id = j["runId"];
        return c;
    }
    if (type == "remove-device" && onlyMembers(j, {"type", "device"}, {}) && isString(j, "device")) {
        c.id = j["device"];
        return c;
    }
    if (type == "end" && onlyMembers(j, {"type"}, {})) return c;
    return Broken{"bad-schema"};
}

// The device may be unknown to the room; the name is then empty. The outer list becomes a JSON
// object because each entry is a pair led by a string, while a point's two numbers become an
// array.
Json runJson(const ClassRoom& room, const HandedRun& run) {
    const Device* d = room.device(run.device);
    return {{"type", "run"},
            {"runId", run.runId},
            {"device", run.device},
            {"name", d ? d->name : ""},
            {"mode", run.mode},
            {"momo", {run.momo.x, run.momo.y}},
            {"dog", {run.dog.x, run.dog.y}},
            {"meetings", run.result.meetings},
            {"seconds", run.result.seconds},
            {"finished", run.result.finished},
            {"at", run.at}};
}

Json refusedJson(const ClassRoom& room, const RefusedRun& run) {
    const Device* d = room.device(run.device);
    return {{"type", "refused"},    {"runId", run.runId},   {"device", run.device}, {"name", d ? d->name : ""},
            {"reason", run.reason}, {"detail", run.detail}, {"at", run.at}};
}

Json deviceJson(const Device& device, bool connected) {
    return {{"type", "device"},
            {"device", device.id},
            {"name", device.name},
            {"connected", connected},
            {"removed", device.removed}};
}

}  // namespace numora::classroom
