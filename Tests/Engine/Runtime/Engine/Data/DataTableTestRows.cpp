#include "DataTableTestRows.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FTestCharacterRow, "/Script/EngineTests")
{
    Struct.Property("BaseHitPoint", &FTestCharacterRow::BaseHitPoint);
    Struct.Property("PullDistance", &FTestCharacterRow::PullDistance);
}

IMPLEMENT_STRUCT(FTestPlayerRow, "/Script/EngineTests")
{
    Struct.Property("DodgeDuration", &FTestPlayerRow::DodgeDuration);
    Struct.Property("Moves", &FTestPlayerRow::Moves);
}

IMPLEMENT_STRUCT(FTestOtherRow, "/Script/EngineTests")
{
    Struct.Property("Label", &FTestOtherRow::Label);
}
