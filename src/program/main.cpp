// KIRVANEL: multiple regression.
#include "program/mainflow.h"

int main(int argc, char** argv) { return KIRVANEL_MAIN(argc, argv); }
