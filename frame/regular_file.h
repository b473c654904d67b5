// Opening the shared text files only while they are plain files: a pipe under their name
// would block the panel thread in open() until a writer came, a device could feed it
// bytes for ever, and a folder is no file at all.
#pragma once

#include <cstdio>

// Whether name is a regular file (or a link to one) or does not exist yet: the only names
// a gauge opens. A pipe, a device, a folder or a name that cannot be examined is not.
bool regular_file_or_missing(const char* name);

// std::fopen(name, mode) when regular_file_or_missing(name), else null as for a file that
// cannot be opened. Between the look and the open the name could still be replaced: the
// standard library has no open that refuses a pipe by itself.
std::FILE* open_regular_file(const char* name, const char* mode);
