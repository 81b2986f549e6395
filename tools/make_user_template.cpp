// Writes the empty user database the app copies into app storage on its
// first start: the five template tables, no rows.
#include <cstdio>
#include <string>

#include "app/core/DatabaseSchema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.db\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!DatabaseSchema::writeUserTemplate(argv[1], error)) {
        std::fprintf(stderr, "make_user_template: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
