// KIRVANEL: multiple regression.
#include "platform/process.h"
#include "program/mainflow.h"

// Opens the standard descriptors first, then returns the main flow's exit code.
int main(int argc, char** argv) {
    OPEN_STANDARD_DESCRIPTORS();
    return KIRVANEL_MAIN(argc, argv);
}
