#include <cstdio>

#include "engine/core/Engine.h"

int main() {
    engine::Engine e;
    std::puts("quillamo");
    return 0;
}
