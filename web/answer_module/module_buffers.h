// The answer module's two buffers, shared by its C interfaces
// (answer_wasm.cpp, class_wasm.cpp): what the latest call handed out, and
// the input the page wrote through answer_input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace numora::answer_module {

// The most answer_input gives room for: a store of every class a browser
// keeps is far smaller; anything more is refused, not allocated.
inline constexpr std::uint32_t kMaxInputBytes = 64u << 20;

std::string& output();
std::string& inputBytes();
// The first size bytes of the input (fewer when it holds fewer).
std::string_view input(std::uint32_t size);

}  // namespace numora::answer_module
