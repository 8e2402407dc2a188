// The answer engine's C interface built natively, for the web tests: reads
// calls from standard input, one a line, and prints each one's JSON on a line.
//   figures MX MY DX DY | map MX MY | race SEEDHI SEEDLO FIRST COUNT MX MY DX DY
//   watch SEEDHI SEEDLO RUN SPEED NOW RESUMED MX MY DX DY
//   ticks LOW HIGH MAXINTERVALS WHOLE
//   limits | class HEX BOTH ONE HEADER | cell HEX | kind HEX   (HEX: the text's bytes, "-" for none)
//   classfile BOTH ONE BOTH ONE …           (-1 for an empty cell, handed in as null; prints the file's bytes in hex)
//   paste TOP LEFT HEX BOTH ONE BOTH ONE …  (the pasted text, then the rows as for classfile)
//   take HEX N PLACED… BOTH ONE …          (the record's text, N places from the last taking, the rows)
//   kept HEX                                (the page's kept store)
//   pastechosen TOP LEFT COLBOTH COLONE HEADER HEX BOTH ONE …  (the same into chosen columns)
//   chartsources | chartwords HEX | mappoint X Y
//   classdata NAME HEX                      (one of class_wasm.cpp's calls that take JSON, by its
//                                           name without answer_; prints its output in hex)
//   distribution MODE MX MY DX DY MAXCOUNT  (answer_meetings_distribution)
//   bars BOTH ONE W H FONT | chartmap MX MY DX DY W H FONT
//   histogram HEX W H FONT                  (the histogram's figures, JSON)
//   chartclass HEX W H FONT                 (the class's runs and the theory, JSON)
//   handout HEX W H FONT                    (the handout's JSON)
//                                           (the SVG printed as one JSON string)
//   share MX MY DX DY | classmeans BOTH ONE BOTH ONE …
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "web/answer_module/answer_module.h"

namespace {

std::string bytesFromHex(const std::string& hex) {
    std::string bytes;
    if (hex != "-")
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The call's next word, hex, as bytes.
std::string nextBytes(std::istream& in) {
    std::string hex;
    in >> hex;
    return bytesFromHex(hex);
}

// The call's next word, hex, as text in the engine's input; its size.
std::uint32_t nextInput(std::istream& in) {
    const std::string bytes = nextBytes(in);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(answer_input(size), bytes.data(), size);
    return size;
}

// The call's words to its end as whole numbers: the cells of the class's
// rows, two a row.
std::vector<std::int32_t> restOfCells(std::istream& in) {
    std::vector<std::int32_t> cells;
    for (std::int32_t v; in >> v;) cells.push_back(v);
    return cells;
}

using Json = nlohmann::ordered_json;

// j as the engine's input; its size.
std::uint32_t inputJson(const Json& j) {
    const std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(answer_input(size), text.data(), size);
    return size;
}

// The call's words to its end as the class's rows, two cells a row (-1 for
// an empty cell), as classRowsJson writes them.
Json restOfRows(std::istream& in) {
    const std::vector<std::int32_t> cells = restOfCells(in);
    Json rows = Json::array();
    const auto cell = [](std::int32_t v) { return v < 0 ? Json(nullptr) : Json(v); };
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) rows.push_back({cell(cells[i]), cell(cells[i + 1])});
    return rows;
}

// The output as one JSON string: the SVG's text holds quotes and line breaks.
void printQuoted() {
    std::fputc('"', stdout);
    for (std::uint32_t i = 0; i < answer_out_size(); ++i) {
        const auto c = static_cast<unsigned char>(answer_out()[i]);
        if (c == '"' || c == '\\') std::printf("\\%c", c);
        else if (c < 0x20) std::printf("\\u%04x", static_cast<unsigned>(c));
        else std::fputc(c, stdout);
    }
    std::fputs("\"\n", stdout);
}

}  // namespace

// A call it cannot write ends it with the reason and status 1, never with
// an escaped exception.
int main() try {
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
        } else if (call == "watch") {
            std::uint32_t hi, lo, run;
            int speed, resumed, a, b, c, d;
            double now;
            in >> hi >> lo >> run >> speed >> now >> resumed >> a >> b >> c >> d;
            answer_race_watch(hi, lo, run, speed, now, resumed, a, b, c, d);
        } else if (call == "ticks") {
            double low, high;
            int n, whole;
            in >> low >> high >> n >> whole;
            answer_ticks(low, high, n, whole);
        } else if (call == "class") {
            const std::uint32_t size = nextInput(in);
            int both, one, header;
            in >> both >> one >> header;
            answer_class_table(size, both, one, header);
        } else if (call == "kept") {
            answer_kept_class(nextInput(in));
        } else if (call == "limits") {
            answer_class_limits();
        } else if (call == "cell") {
            answer_count_cell(nextInput(in));
        } else if (call == "kind") {
            answer_class_file_kind(nextInput(in));
        } else if (call == "classfile") {
            answer_class_file(inputJson({{"rows", restOfRows(in)}}));
            for (std::uint32_t i = 0; i < answer_out_size(); ++i)
                std::printf("%02x", static_cast<unsigned>(static_cast<unsigned char>(answer_out()[i])));
            std::fputc('\n', stdout);
            continue;
        } else if (call == "paste" || call == "pastechosen") {
            int top, left, both = -1, one = -1, header = 0;
            in >> top >> left;
            if (call == "pastechosen") in >> both >> one >> header;
            const std::string text = nextBytes(in);
            Json j = {{"rows", restOfRows(in)}, {"top", top}, {"left", left}, {"text", text}, {"chosen", nullptr}};
            if (call == "pastechosen") j["chosen"] = {{"both", both}, {"one", one}, {"header", header != 0}};
            answer_class_paste(inputJson(j));
        } else if (call == "chartsources") {
            answer_chart_sources();
        } else if (call == "chartwords") {
            answer_chart_words(nextInput(in));
            std::puts("null");
            continue;
        } else if (call == "mappoint") {
            double x, y;
            in >> x >> y;
            answer_chart_map_point(x, y);
        } else if (call == "bars" || call == "chartmap" || call == "histogram") {
            if (call == "bars") {
                std::string both, one;
                double w, h, f;
                in >> both >> one >> w >> h >> f;
                answer_chart_bars(std::strtod(both.c_str(), nullptr), std::strtod(one.c_str(), nullptr), w, h, f);
            } else if (call == "chartmap") {
                int a, b, c, d;
                double w, h, f;
                in >> a >> b >> c >> d >> w >> h >> f;
                answer_chart_map(a, b, c, d, w, h, f);
            } else {
                const std::uint32_t size = nextInput(in);
                double w, h, f;
                in >> w >> h >> f;
                answer_chart_histogram(size, w, h, f);
            }
            printQuoted();
            continue;
        } else if (call == "share") {
            int a, b, c, d;
            in >> a >> b >> c >> d;
            answer_paired_share(a, b, c, d);
        } else if (call == "classmeans") {
            answer_class_means(inputJson({{"rows", restOfRows(in)}}));
        } else if (call == "chartclass" || call == "handout") {
            const std::uint32_t size = nextInput(in);
            double w, h, f;
            in >> w >> h >> f;
            if (call == "chartclass") answer_chart_class(size, w, h, f);
            else answer_chart_handout(size, w, h, f);
            printQuoted();
            continue;
        } else if (call == "take") {
            const std::string text = nextBytes(in);
            std::uint32_t n = 0;
            in >> n;
            std::vector<std::int32_t> placed(n);
            for (std::int32_t& p : placed) in >> p;
            answer_class_take(inputJson({{"rows", restOfRows(in)}, {"placed", placed}, {"text", text}}));
        } else if (call == "classdata") {
            // The output in hex, one line: a class file's bytes are no JSON.
            using Call = void (*)(std::uint32_t);
            const std::pair<const char*, Call> calls[] = {
                {"class_runs_read", answer_class_runs_read},   {"class_runs_check", answer_class_runs_check},
                {"class_runs_paste", answer_class_runs_paste}, {"class_runs_take", answer_class_runs_take},
                {"class_runs_file", answer_class_runs_file},   {"class_name", answer_class_name},
                {"class_store_read", answer_class_store_read}, {"class_store_write", answer_class_store_write},
            };
            std::string name;
            in >> name;
            const std::uint32_t size = nextInput(in);
            Call f = nullptr;
            for (const auto& [n, c] : calls)
                if (name == n) f = c;
            if (f == nullptr) {
                std::fprintf(stderr, "answer-reference: unknown class call '%s'\n", name.c_str());
                return 2;
            }
            f(size);
            for (std::uint32_t i = 0; i < answer_out_size(); ++i)
                std::printf("%02x", static_cast<unsigned>(static_cast<unsigned char>(answer_out()[i])));
            std::fputc('\n', stdout);
            continue;
        } else if (call == "distribution") {
            int mode, a, b, c, d, maxCount;
            in >> mode >> a >> b >> c >> d >> maxCount;
            answer_meetings_distribution(mode, a, b, c, d, maxCount);
        } else if (call == "flagsources") {
            answer_class_flag_sources();
        } else {
            std::fprintf(stderr, "answer-reference: unknown call '%s'\n", call.c_str());
            return 2;
        }
        std::fwrite(answer_out(), 1, answer_out_size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "answer-reference: %s\n", e.what());
    return 1;
}
