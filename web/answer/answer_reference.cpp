// The answer engine's C interface built natively, for the web tests: reads
// calls from standard input, one a line, and prints each one's JSON on a line.
//   figures MX MY DX DY | map MX MY | race SEEDHI SEEDLO FIRST COUNT MX MY DX DY
//   ticks LOW HIGH MAXINTERVALS WHOLE
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

extern "C" {
const char* answer_out();
std::uint32_t answer_out_size();
void answer_figures(int momoX, int momoY, int dogX, int dogY);
void answer_map(int momoX, int momoY);
void answer_race(std::uint32_t seedHigh, std::uint32_t seedLow, std::uint32_t first, std::uint32_t count, int momoX,
                 int momoY, int dogX, int dogY);
void answer_ticks(double low, double high, int maxIntervals, int wholeNumbers);
}

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string call;
        in >> call;
        if (call == "figures") {
            int a, b, c, d;
            in >> a >> b >> c >> d;
            answer_figures(a, b, c, d);
        } else if (call == "map") {
            int a, b;
            in >> a >> b;
            answer_map(a, b);
        } else if (call == "race") {
            std::uint32_t hi, lo, first, count;
            int a, b, c, d;
            in >> hi >> lo >> first >> count >> a >> b >> c >> d;
            answer_race(hi, lo, first, count, a, b, c, d);
        } else if (call == "ticks") {
            double low, high;
            int n, whole;
            in >> low >> high >> n >> whole;
            answer_ticks(low, high, n, whole);
        } else {
            std::fprintf(stderr, "answer-reference: unknown call '%s'\n", call.c_str());
            return 2;
        }
        std::fwrite(answer_out(), 1, answer_out_size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
