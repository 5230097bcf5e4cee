/*
 * Gives the three level load states reflected names, kept apart from their C++ spelling.
 */
#include "Feature/GameCore/LevelLoadTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ELevelLoadState, "/Script/Production")
{
    Enum.Value(ELevelLoadState::Load, "Load");
    Enum.Value(ELevelLoadState::Unload, "Unload");
    Enum.Value(ELevelLoadState::Hide, "Hide");
}
