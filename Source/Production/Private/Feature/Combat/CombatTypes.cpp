#include "Feature/Combat/CombatTypes.h"
