/*
 * Registers the two warm-up events through which a participant is told to begin and is later asked
 * whether it has finished.
 */
#include "Feature/Loading/LevelWarmUpInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ULevelWarmUpInterface, "/Script/Production")
{
    Class.Function(TEXT("BeginLevelWarmUp"), &ILevelWarmUpInterface::BeginLevelWarmUp, {},
                   FUNC_BlueprintEvent | FUNC_Event);
    Class.Function(TEXT("IsLevelWarmUpFinished"), &ILevelWarmUpInterface::IsLevelWarmUpFinished, {},
                   FUNC_BlueprintEvent | FUNC_Event | FUNC_Const);
}
