// What must hold for any text a connection sends the class server: a
// message only of the kind its role may send, within its size, with every
// field as the protocol says, or a breach with one of the protocol's
// reasons; a run's trace read as the run trace's reader reads it.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "class_server/protocol.h"
#include "tests/fuzz/run_trace_checks.h"

namespace numora::fuzz {

inline std::string messageBroken(std::string_view text, bool greeted, bool teacher) {
    using namespace classroom;
    const Message m = readMessage(text, greeted, teacher);
    if (const auto* b = std::get_if<Broken>(&m)) {
        static const std::set<std::string> reasons{"bad-json", "bad-schema", "too-big",
                                                   "bad-key",  "bad-token",  "bad-code"};
        return reasons.contains(b->reason) ? std::string{} : "reason " + b->reason;
    }
    if (text.size() > kMaxMessageBytes) return "a message too big read";
    if (const auto* h = std::get_if<Hello>(&m)) {
        if (greeted) return "hello again";
        if (text.size() > kMaxHelloBytes) return "a hello too big read";
        if (h->teacher) return h->key.size() == 26 ? std::string{} : "key " + h->key;
        if (!isId(h->device)) return "device " + h->device;
        if (h->token.empty() == h->code.empty()) return "token and code";
        if (cleanName(h->name) != h->name) return "name not clean: " + h->name;
        return {};
    }
    if (const auto* r = std::get_if<RunMessage>(&m)) {
        if (!greeted || teacher) return "a run from " + std::string(greeted ? "the teacher" : "a stranger");
        if (!isId(r->runId)) return "run id " + r->runId;
        return traceBroken(r->trace);
    }
    const auto& c = std::get<classroom::Control>(m);
    if (!greeted || !teacher) return "a control from a student";
    if (text.size() > kMaxControlBytes) return "a control too big read";
    static const std::set<std::string> types{"pause", "remove-run", "remove-device", "end"};
    return types.contains(c.type) ? std::string{} : "control " + c.type;
}

inline std::string checkClassMessage(std::string_view text) {
    for (const auto& [greeted, teacher] : {std::pair{false, false}, {true, false}, {true, true}})
        if (std::string b = messageBroken(text, greeted, teacher); !b.empty()) return b;
    return {};
}

}  // namespace numora::fuzz
