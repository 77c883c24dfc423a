// The two file probes of the report: can a name be opened for reading, and
// how large is it.
#include "platform/dosfile.h"
#include "report/format.h"

bool FILE_EXISTS(const TEXT& name) {
    long long size;
    return DOS_PROBE_FILE(name, size);
}

long FILE_SIZE(const TEXT& name) {
    long long size;
    if (!DOS_PROBE_FILE(name, size)) return -1;
    return static_cast<long>(size);
}
