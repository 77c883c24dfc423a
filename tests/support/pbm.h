// Writes a graphics picture as a PGM image (grey levels of its colours) for a
// look with any image viewer. Tests call WRITE_PICTURE_FOR_LOOK, which writes
// only when the environment names a folder in KIRVANEL_PICTURES.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/graph.h"

// Grey level of a colour: black background, white drawing on two colours,
// and the brightness of the 16-colour palette otherwise.
inline int PICTURE_GREY(const FRAME_BUFFER& frame, int colour) {
    if (frame.COLOURS == 2) return colour == 0 ? 0 : 255;
    static const int GREYS[16] = {0, 40, 100, 120, 60, 90, 100, 170, 85, 130, 200, 220, 150, 180, 235, 255};
    return GREYS[colour & 15];
}

inline bool WRITE_PGM(const FRAME_BUFFER& frame, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << frame.WIDTH << ' ' << frame.HEIGHT << "\n255\n";
    for (unsigned char p : frame.PIXELS) out.put(static_cast<char>(PICTURE_GREY(frame, p)));
    return static_cast<bool>(out);
}

inline void WRITE_PICTURE_FOR_LOOK(const FRAME_BUFFER& frame, const std::string& name) {
    const char* folder = std::getenv("KIRVANEL_PICTURES");
    if (folder && *folder) WRITE_PGM(frame, std::string(folder) + "/" + name + ".pgm");
}
