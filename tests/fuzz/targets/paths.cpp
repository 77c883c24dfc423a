// Path expansion and the name checks: a full path stays within 255
// characters, starts with its drive, and has no "." or ".." left; split and
// join agree; a host path is absolute and clean; the checks of a typed name
// never fail on what they are given.
#include "fuzz_support.h"
#include "platform/dospath.h"
#include "report/filenames.h"

namespace {

// A host path passes when it starts at the root and has no NUL and no empty, "." or ".."
// component. The appended "/" lets the same search find a trailing one, as "/a/.." becomes
// "/a/../".
bool CLEAN_HOST_PATH(const std::string& host) {
    if (host.empty() || host[0] != '/') return false;
    if (host.find("//") != std::string::npos || host.find('\0') != std::string::npos) return false;
    std::string padded = host + "/";
    return padded.find("/./") == std::string::npos && padded.find("/../") == std::string::npos;
}

// A DOS path passes with a letter drive, a colon and a root backslash, no doubled backslash or
// forward slash, and no "." or ".." component. rest keeps the root backslash, so "C:\..\X" is
// caught.
bool CLEAN_DOS_PATH(const TEXT& full) {
    if (full.size() < 3 || full[1] != ':' || full[2] != '\\') return false;
    char drive = full[0];
    if (!((drive >= 'a' && drive <= 'z') || (drive >= 'A' && drive <= 'Z'))) return false;
    TEXT rest = full.substr(2);
    if (rest.find("\\\\") != TEXT::npos || rest.find('/') != TEXT::npos) return false;
    TEXT padded = rest + "\\";
    return padded.find("\\.\\") == TEXT::npos && padded.find("\\..\\") == TEXT::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SCRATCH_FOLDER();
    if (size > 600) return 0;
    TEXT name(reinterpret_cast<const char*>(data), size);

    TEXT full;
    TEXT device;
    // A device name expands to itself, so none of the clean-path checks apply to it.
    if (DOS_FULL_PATH(name, full) && IS_DOS_DEVICE(name, device)) {
        FUZZ_CHECK(full == name, "a device name is kept as it is");
    } else if (DOS_FULL_PATH(name, full)) {
        FUZZ_CHECK(full.size() <= 255, "%zu characters", full.size());
        FUZZ_CHECK(CLEAN_DOS_PATH(full), "'%s' gives '%s'", name.c_str(), full.c_str());
        TEXT again;
        // Expanding a full path a second time must give it back unchanged.
        FUZZ_CHECK(DOS_FULL_PATH(full, again) && again == full, "'%s' expands again", full.c_str());
    } else {
        // An empty name has to expand, so a failed expansion is accepted only for a non-empty
        // name.
        FUZZ_CHECK(name.find('\0') != TEXT::npos || name.size() > 0, "an empty name always expands");
    }

    TEXT dir, base, ext;
    DOS_SPLIT_PATH(name, dir, base, ext);
    // The split must cut the name into pieces that join back to it. The directory ends at a
    // backslash or colon, and the extension starts at its dot.
    FUZZ_CHECK(dir + base + ext == name, "split of '%s' does not join", name.c_str());
    FUZZ_CHECK(base.find('\\') == TEXT::npos && base.find(':') == TEXT::npos);
    FUZZ_CHECK(ext.empty() || (ext[0] == '.' && ext.find('\\') == TEXT::npos && ext.find(':') == TEXT::npos));
    FUZZ_CHECK(dir.empty() || dir.back() == '\\' || dir.back() == ':');

    std::string host;
    if (DOS_TO_HOST(name, host))
        FUZZ_CHECK(CLEAN_HOST_PATH(host), "'%s' gives host '%s'", name.c_str(), host.c_str());

    // These checks are only required to return; their answers are not compared.
    bool acceptable = true;
    CHECK_FILE_NAME(name, acceptable);
    (void)IS_DEVICE_NAME(name);
    return 0;
}
