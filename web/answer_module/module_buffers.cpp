/*
 * Keeps the output and input texts in function-local statics, so an address handed to the page
 * holds until a later call rewrites or resizes that buffer.
 */
#include "web/answer_module/module_buffers.h"

#include "web/answer_module/answer_module.h"

namespace numora::answer_module {

std::string& output() {
    static std::string text;
    return text;
}

std::string& inputBytes() {
    static std::string bytes;
    return bytes;
}

std::string_view input(std::uint32_t size) { return std::string_view(inputBytes()).substr(0, size); }

void put(const Json& j) { output() = j.dump(-1, ' ', false, Json::error_handler_t::replace); }

void badArguments() { put({{"error", "badArguments"}}); }

}  // namespace numora::answer_module

using namespace numora::answer_module;

extern "C" {

const char* answer_out() { return output().data(); }
std::uint32_t answer_out_size() { return static_cast<std::uint32_t>(output().size()); }

char* answer_input(std::uint32_t size) {
    if (size > kMaxInputBytes) {
        inputBytes().clear();
        return nullptr;
    }
    // Filled to the full size so the page can write in place; size 0 still gives a non-null
    // address, unlike a refusal.
    inputBytes().assign(size, '\0');
    return inputBytes().data();
}

}  // extern "C"
