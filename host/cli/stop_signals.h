// Ctrl-C (SIGINT) or a kill (SIGTERM) while a command flies frames: the signal is noted,
// and the command, which asks between frames, unwinds with Stopped, so that its temporary
// working folder is removed and a run folder marked incomplete. A second signal ends the
// program at once.
#pragma once

#include <cstdint>
#include <string>

struct Stopped {
    int signal;
    int64_t at_ms;  // simulated time
    // "interrupted (SIGINT) at 0:00:12 of simulated time"
    std::string what() const;
    // "interrupted (SIGINT)", for work of many flights that has no one time
    std::string cause() const;
};

// Notes SIGINT and SIGTERM while it lives. A signal that came after the last question
// (no Stopped thrown for it) is raised again with its default action when the object
// goes, so the program still ends as stopped: after the folders of objects made later,
// and so destroyed first, are removed.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// Throws Stopped when a signal has come since the StopSignals began.
void throw_if_stopped(int64_t now_ms);
