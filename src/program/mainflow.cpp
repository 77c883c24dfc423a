#include "program/mainflow.h"

int KIRVANEL_MAIN(int /*argc*/, char** /*argv*/) { return 0; }
