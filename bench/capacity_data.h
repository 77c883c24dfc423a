// The largest data set of the batch benchmark, 400 observations of 25
// variables, and the answers of its whole analysis: shared by the benchmark
// and the session test that holds its report to the golden one.
#pragma once

#include <cstdio>
#include <string>

inline std::string CAPACITY_DATA_SET() {
    std::string text = "!! Capacity data set: 400 observations of 25 variables\n";
    for (int v = 1; v <= 25; v++) text += "V" + std::to_string(v) + (v < 25 ? " " : "\n");
    unsigned seed = 12345;
    for (int j = 1; j <= 400; j++) {
        double sum = 0;
        for (int v = 1; v <= 24; v++) {
            seed = seed * 1103515245u + 12345u;
            double x = (seed >> 8) % 100000 / 100.0 + j * 0.01 * v;
            sum += x * (v % 3 + 1);
            char item[32];
            std::snprintf(item, sizeof item, "%.2f ", x);
            text += item;
            if (v % 8 == 0) text += "&\n";  // rows of 126 characters at most
        }
        char last[32];
        std::snprintf(last, sizeof last, "%.3f\n", sum + (seed % 1000) / 10.0);
        text += last;
    }
    return text + "END\n";
}

inline std::string CAPACITY_ANSWERS() {
    std::string explaining;
    // Typed rows hold 68 characters at most: the list continues on a second line.
    for (int v = 1; v <= 24; v++) explaining += "V" + std::to_string(v) + (v == 12 ? " &\n" : " ");
    // file input, name, names in file, no echo, report file, no form feeds,
    // margin 0, observations, correlations, V25 on V1..V24, residuals, no
    // diagrams, END, no new analysis.
    return "y\ncapacity.dat\n\n\nreport.txt\n\n\ny\ny\nV25\n" + explaining + "\ny\nn\nn\nEND\nn\n";
}
