// What the problem window prints each time it becomes active: the contest
// problem and the rules of the simulation, as a fixed script of printing steps.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace numora {

enum class TextBox { Picture1, Picture2 };

// The classic palette's black (0), red (12) and blue (9).
enum class Ink { Black, Red, Blue };

struct PrintStep {
    enum class Kind { Clear, Print, FontSize, Colour };
    Kind kind;
    TextBox box;
    std::string_view text = {};  // Print: one line, UTF-8; empty only moves down
    int pointSize = 0;           // FontSize
    Ink ink = Ink::Black;        // Colour
};

// The 15 lines of the story, each printed as it stands.
const std::array<std::string_view, 15>& storyLines();

// Form_Activate's steps, in order: 19 lines into Picture1, 6 into Picture2.
const std::vector<PrintStep>& problemScript();

}  // namespace numora
