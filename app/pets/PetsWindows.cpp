#include "app/pets/PetsWindows.h"

void PetsWindows::registerAll() {}
