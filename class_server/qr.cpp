/*
 * Encodes text with libqrencode into rows of characters, and draws such rows for a terminal.
 */
#include "class_server/qr.h"

#include <qrencode.h>

namespace numora::classroom {

std::vector<std::string> qrRows(const std::string& text) {
    // Version 0 lets the library choose the smallest size that fits.
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) return {};
    std::vector<std::string> rows;
    const int size = code->width;
    for (int y = 0; y < size; ++y) {
        std::string row;
        // Only the lowest bit of a module's byte tells dark from light.
        for (int x = 0; x < size; ++x) row += (code->data[y * size + x] & 1) ? '1' : '0';
        rows.push_back(row);
    }
    QRcode_free(code);
    return rows;
}

std::string qrTerminal(const std::vector<std::string>& rows) {
    constexpr int kQuiet = 4;
    const int size = static_cast<int>(rows.size());
    const auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size &&
               rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '1';
    };
    std::string out;
    // Each line covers rows y and y + 1. For 21 rows, y runs from -4 to 24; the last line's lower
    // row, 25, lies outside, where dark() is false.
    for (int y = -kQuiet; y < size + kQuiet; y += 2) {
        out += "\x1b[30;47m";
        for (int x = -kQuiet; x < size + kQuiet; ++x) {
            const bool top = dark(x, y), bottom = dark(x, y + 1);
            out += top && bottom ? "█" : top ? "▀" : bottom ? "▄" : " ";
        }
        out += "\x1b[0m\n";
    }
    return out;
}

}  // namespace numora::classroom
