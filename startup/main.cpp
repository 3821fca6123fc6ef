/*
 * Hands the process to the host's start-up sequence; the exit code is 0 whatever that returns.
 */
#include "startup/startup.h"

int main(int argc, char** argv) {
    BBGrelmGame::Main(argc, argv);
    return 0;
}
