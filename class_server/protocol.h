// The class protocol's messages (docs/class-protocol.md) read from text and
// written as JSON: size, JSON, schema; nothing else gets past. Plain C++.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "class_server/class_room.h"

namespace numora::classroom {

inline constexpr std::size_t kMaxMessageBytes = 160 * 1024;  // a run with its trace
inline constexpr std::size_t kMaxHelloBytes = 2 * 1024;
inline constexpr std::size_t kMaxControlBytes = 1024;

struct Hello {
    bool teacher = false;
    std::string token;  // student: the join token, or
    std::string code;   // the typed class code
    std::string key;    // teacher
    std::string device;
    std::string name;  // cleaned
};
struct RunMessage {
    std::string runId;
    nlohmann::json trace;  // read by runTraceFromJson when the run is checked
};
struct Control {
    std::string type;  // "pause", "answer", "remove-run", "remove-device", "end"
    bool on = false;   // pause: paused; answer: shown
    std::string id;    // the run or device
};
// A message that breaks the protocol: the reason the connection closes with.
struct Broken {
    std::string reason;  // "bad-json", "bad-schema", "too-big"
};
using Message = std::variant<Hello, RunMessage, Control, Broken>;

// Reads one message of a connection that has said hello (as a teacher or
// not) or not yet: before hello, only hello; after it, only its role's messages.
Message readMessage(std::string_view text, bool greeted, bool teacher);

// Whether text is an id of the protocol: 16 to 64 of [A-Za-z0-9_-].
bool isId(std::string_view text);

nlohmann::json runJson(const ClassRoom& room, const HandedRun& run);
nlohmann::json refusedJson(const ClassRoom& room, const RefusedRun& run);
nlohmann::json deviceJson(const Device& device, bool connected);

}  // namespace numora::classroom
