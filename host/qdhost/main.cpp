#include "program.h"
#include "stop_signals.h"

#include <qd/kernel_control.h>

#include <iostream>

int main(int argc, char** argv) {
    // The program runs one command and ends: the plug-ins it frees stay mapped until then.
    qd::KeepFreedModulesMapped();
    int status =
        qdhost::RunProgram(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    std::cout.flush();
    qdhost::EndIfStopped();
    return status;
}
