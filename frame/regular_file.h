// Opening the shared text files only while they are plain files: a pipe under their name
// would block the panel thread in open() until a writer came, a device could feed it
// bytes for ever, and a folder is no file at all.
#pragma once

#include <cstdio>

// Whether name is a regular file (or a link to one) or does not exist yet. A pipe, a
// device, a folder or a name that cannot be examined is not. Only a look at the name: for
// callers that must hand the name on (dlopen), not for opening a file, which
// open_regular_file does without a gap between the look and the open.
bool regular_file_or_missing(const char* name);

// std::fopen(name, mode) for a regular file (or a link to one) or a name that does not
// exist yet; null, as for a file that cannot be opened, for a pipe, a device or a folder.
// The file is opened first and what was opened is looked at, so the name cannot change
// between the two; a pipe is opened without waiting for its other end, and a "w" mode
// empties nothing but a regular file. On POSIX a plain "w" stream writes over the file in
// place and cuts it at the end of its writing as it closes: once closed, the file holds
// just what was written, as with std::fopen.
std::FILE* open_regular_file(const char* name, const char* mode);
