#include <string>
#include <vector>

#include "app/runner/AppRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return quillamo::AppRunner(QUILLAMO_DEFAULT_ASSETS).run(args);
}
