// The native build's answers for the web tests and benchmark.
//
//   numora-web-reference runs     reads cases from stdin, one a line:
//       seedHigh seedLow startTime mode momoX momoY dogX dogY
//     and prints for each one line of JSON: the run's figures, the state
//     record as the run leaves it, and the texts and positions on show.
//   numora-web-reference bench N seedHigh seedLow startTime mode momoX momoY dogX dogY
//     plays N runs from one random source and prints the meetings and the
//     microseconds of processor time per run.
//   numora-web-reference replay   reads run traces from stdin, one JSON a
//     line, and prints for each whether replaying it gives exactly its
//     result, as the class server checks a run handed in.
#include <exception>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "simulation/headless_run.h"
#include "simulation/run_trace_json.h"

namespace {

using namespace numora;

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string point(const ControlPanel& panel, Control picture) {
    const auto p = panel.position(picture);
    return p ? "[" + std::to_string(p->x) + "," + std::to_string(p->y) + "]" : "null";
}

int runs() {
    unsigned long long seedHigh = 0, seedLow = 0;
    float start = 0;
    int mode = 0, mx = 0, my = 0, dx = 0, dy = 0;
    while (std::cin >> seedHigh >> seedLow >> start >> mode >> mx >> my >> dx >> dy) {
        ControlPanel panel;
        SimulationState loaded;  // only for the panel as the program starts
        Form_Load(loaded, panel);
        SimulationState s = placedState(static_cast<std::int16_t>(mode), {mx, my}, {dx, dy}, panel);
        MixingRandom random((seedHigh << 32) | seedLow);
        const RunResult r = playRun(s, panel, random, {start, TickOrder::DogFirst});
        std::printf(
            "{\"meetCount\":%d,\"dogTicks\":%d,\"momoTicks\":%d,\"finished\":%s,\"state\":[%d,%d,%d,%d,%d,%d,%d,%d,%d,%"
            "d,%u,%u,%u],"
            "\"labels\":[%s,%s,%s,%s],\"dog\":%s,\"momo\":%s,\"runState\":\"%s\"}\n",
            r.meetCount, r.dogTicks, r.momoTicks, r.finished ? "true" : "false", s.dogStartX, s.dogStartY, s.momoStartX,
            s.momoStartY, s.dogX, s.dogY, s.momoX, s.momoY, s.walkMode, s.meetCount,
            std::bit_cast<std::uint32_t>(s.runStartTime), std::bit_cast<std::uint32_t>(s.dogTickTime),
            std::bit_cast<std::uint32_t>(s.momoTickTime), quoted(panel.text(Control::Label1)).c_str(),
            quoted(panel.text(Control::Label2)).c_str(), quoted(panel.text(Control::Label3)).c_str(),
            quoted(panel.text(Control::Label4)).c_str(), point(panel, Control::Picture2).c_str(),
            point(panel, Control::Picture3).c_str(), runStateName(panel.runState()));
    }
    return 0;
}

int bench(int argc, char** argv) {
    if (argc != 11) return 2;
    const int n = std::atoi(argv[2]);
    const std::uint64_t seed = (std::strtoull(argv[3], nullptr, 10) << 32) | std::strtoull(argv[4], nullptr, 10);
    const float start = std::strtof(argv[5], nullptr);
    const auto mode = static_cast<std::int16_t>(std::atoi(argv[6]));
    const LatticePoint momo{std::atoi(argv[7]), std::atoi(argv[8])};
    const LatticePoint dog{std::atoi(argv[9]), std::atoi(argv[10])};
    MixingRandom random(seed);
    long long total = 0;
    // Processor time, not wall time: on a shared machine it counts this
    // process's work alone.
    const std::clock_t t0 = std::clock();
    for (int i = 0; i < n; ++i) {
        SimulationState s = placedState(mode, momo, dog);
        total += playRun(s, random, {start, TickOrder::DogFirst}).meetCount;
    }
    const double us = static_cast<double>(std::clock() - t0) * 1e6 / CLOCKS_PER_SEC;
    std::printf("{\"meetings\":%lld,\"microsecondsPerRun\":%.3f}\n", total, us / n);
    return 0;
}

int replayTraces() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string why;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        const std::optional<RunTrace> trace = j.is_discarded() ? std::nullopt : runTraceFromJson(j, &why);
        if (!trace) {
            std::printf("{\"matches\":false,\"read\":false}\n");
            continue;
        }
        const Replay r = replay(*trace);
        std::printf("{\"matches\":%s,\"read\":true,\"fault\":%d,\"meetings\":%d,\"seconds\":%d,\"finished\":%s}\n",
                    replayMatches(*trace) ? "true" : "false", static_cast<int>(r.fault), r.result.meetings,
                    r.result.seconds, r.result.finished ? "true" : "false");
    }
    return 0;
}

}  // namespace

// A test's input it cannot read ends it with the reason and status 1, never
// with an escaped exception.
int main(int argc, char** argv) try {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "runs") return runs();
    if (what == "bench") return bench(argc, argv);
    if (what == "replay") return replayTraces();
    std::fprintf(
        stderr,
        "usage: %s runs < cases | bench N seedHigh seedLow startTime mode momoX momoY dogX dogY | replay < traces\n",
        argv[0]);
    return 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
