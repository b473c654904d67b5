// The module's import table and its do-nothing init and deinit routines.
#include "module_exports.h"

#include <cstdlib>
#include <exception>

extern "C" {
GAUGE_EXPORT IMPORT_TABLE ImportTable = {IMPORT_TABLE_ID, nullptr, {0, nullptr}};
}

void GAUGE_CALL module_init() {}
void GAUGE_CALL module_deinit() {}

#if defined(_WIN32)
// The .gau links the C++ library statically, whose default terminate handler prints the
// uncaught exception's demangled type before it aborts: 46 KB of demangler in every
// module that may throw, for a message the simulator shows nobody. Defined here, in the
// object every module links, it keeps that handler out; a gauge that cannot go on aborts
// as before. (The Linux modules share the host's C++ library and leave its handler alone.)
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }
#endif
