// Times a program from launch until its first top-level window is mapped on
// the X server, and reads the program's peak resident memory. Runs it N times
// and prints the median of both.
//   launch-to-map RUNS SETTLE_MS PROGRAM [ARGS...]
// The program is killed SETTLE_MS after its window maps; its peak memory is
// taken from the kernel's accounting of the ended child.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: launch-to-map RUNS SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || runs < 1) {
        std::fprintf(stderr, "launch-to-map: no X display, or no runs\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);

    std::vector<double> mapMs, peakKiB;
    for (int run = 0; run < runs; ++run) {
        XSync(display, True);  // drop events of earlier runs
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        bool mapped = false;
        while (!mapped) {
            XEvent e;
            XNextEvent(display, &e);
            mapped = e.type == MapNotify && !e.xmap.override_redirect;
        }
        mapMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKiB.push_back(static_cast<double>(usage.ru_maxrss));
    }
    std::printf("launch to map: median %.1f ms over %d runs; peak resident memory: median %.0f KiB\n", median(mapMs),
                runs, median(peakKiB));
    XCloseDisplay(display);
    return 0;
}
