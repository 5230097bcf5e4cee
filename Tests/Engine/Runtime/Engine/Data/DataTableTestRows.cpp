/*
 * Registers the three row structs and their fields with reflection; FTestPlayerRow lists only the
 * fields it adds to its parent's.
 */
#include "DataTableTestRows.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FTestCharacterRow, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Struct, BaseHitPoint);
    REFLECT_PROPERTY(Struct, PullDistance);
}

IMPLEMENT_STRUCT(FTestPlayerRow, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Struct, DodgeDuration);
    REFLECT_PROPERTY(Struct, Moves);
}

IMPLEMENT_STRUCT(FTestOtherRow, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Struct, Label);
}
