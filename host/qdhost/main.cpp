#include "program.h"

#include <iostream>

int main(int argc, char** argv) {
    return qdhost::RunProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
}
