// The join address as a QR code, drawn by libqrencode.
#pragma once

#include <string>
#include <vector>

namespace numora::classroom {

// The QR code of text as rows of '0' and '1' (dark = 1), no quiet zone;
// empty when text does not fit one.
std::vector<std::string> qrRows(const std::string& text);

// The code for a terminal: two rows of modules to a line of half blocks,
// black on white whatever the terminal's colours, with a quiet zone of four.
std::string qrTerminal(const std::vector<std::string>& rows);

}  // namespace numora::classroom
