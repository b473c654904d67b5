// The one calling convention of every function that crosses the module boundary, in
// either direction: __stdcall on 32-bit Windows, as the simulator calls and is called,
// the platform's own elsewhere.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
#define GAUGE_CALL __stdcall
#else
#define GAUGE_CALL
#endif
