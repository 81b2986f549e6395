/*
 * Decides from facing, idleness and reserved cells alone who steps back, and changes neither
 * walker; a meeting that fits no case moves nobody.
 */
#include "app/pets/CollisionRules.h"

CollisionRules::Verdict CollisionRules::Judge(const Walker& me, const Walker& you) {
    Verdict v;
    if (me.facing == you.facing) {
        v.meBack = Holds(you.reserved, me.reserved[1]) && !me.idle;
    } else if (LandGrid::Opposite(me.facing, you.facing)) {
        v.meBack = v.youBack = true;
    } else if (me.reserved[1] == you.reserved[1]) {
        // With both idle, neither yields.
        if (!me.idle) v.meBack = true;
        else if (!you.idle) v.youBack = true;
    }
    return v;
}
