/*
 * A stateless lookup: the listed full-width and ASCII marks answer true, and any other character
 * may begin a line.
 */
#include "app/ui/LineStartRule.h"

bool LineStartRule::isProhibited(char32_t c) {
    switch (c) {
        case U'\uFF0C': case U'\u3002': case U'\uFF01': case U'\uFF1F': case U')': case U',': case U';':
        case U'\uFF09': case U'\uFF1A': case U'\u3001': case U'\u300D': case U'\u300B': case U'\u2014':
        case U'\uFF1B':
            return true;
        default:
            return false;
    }
}
