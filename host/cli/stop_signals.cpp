// Noting SIGINT and SIGTERM, and turning them into Stopped between frames.
#include "stop_signals.h"

#include <csignal>
#include <iostream>

#include "host/run/run_clock_text.h"

namespace {

volatile std::sig_atomic_t stop_signal = 0;
bool reported = false;

extern "C" void note_stop_signal(int number) {
    stop_signal = number;
    std::signal(number, SIG_DFL);
}

}  // namespace

std::string Stopped::cause() const { return signal == SIGINT ? "interrupted (SIGINT)" : "stopped by a signal"; }

std::string Stopped::what() const { return cause() + " at " + clock_text(at_ms) + " of simulated time"; }

StopSignals::StopSignals() {
    stop_signal = 0;
    reported = false;
    std::signal(SIGINT, note_stop_signal);
    std::signal(SIGTERM, note_stop_signal);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (stop_signal != 0 && !reported) {
        std::cout.flush();
        std::raise(stop_signal);
    }
}

void throw_if_stopped(int64_t now_ms) {
    if (stop_signal == 0 || reported) return;
    reported = true;
    throw Stopped{stop_signal, now_ms};
}
