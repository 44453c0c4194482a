#include "cli/program.h"

int main(int argc, char** argv) {
    return velmora::runCliProgram(argc, argv);
}
