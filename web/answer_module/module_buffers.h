// The answer module's two buffers, shared by its C interfaces
// (answer_module.h): what the latest call handed out, and the input the page
// wrote through answer_input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace numora::answer_module {

using Json = nlohmann::ordered_json;

// The most answer_input gives room for: a store of every class a browser
// keeps is far smaller; anything more is refused, not allocated.
inline constexpr std::uint32_t kMaxInputBytes = 64u << 20;

std::string& output();
std::string& inputBytes();
// The first size bytes of the input (fewer when it holds fewer).
std::string_view input(std::uint32_t size);

// j as the output's text: a refused cell from a file in another encoding may
// hold bytes that are not UTF-8, which the page is shown as U+FFFD.
void put(const Json& j);
// What a call answers for arguments no page passes, instead of drawing or
// computing something absurd: {"error": "badArguments"}.
void badArguments();

}  // namespace numora::answer_module
