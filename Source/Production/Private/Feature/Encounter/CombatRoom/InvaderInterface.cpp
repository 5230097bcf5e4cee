/*
 * Registers the invader interface's functions so that Blueprints can call them. Parameter names
 * are listed by hand because a C++ function pointer does not carry them, so a changed signature
 * needs its list changed too.
 */
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInvaderInterface, "/Script/Production")
{
    Class.Function(TEXT("StartInvadingCombatRoom"), &IInvaderInterface::StartInvadingCombatRoom,
                   {"CombatRoomController"}, FUNC_BlueprintCallable);
    Class.Function(TEXT("EndInvadingCombatRoom"), &IInvaderInterface::EndInvadingCombatRoom, {},
                   FUNC_BlueprintCallable);
    Class.Function(TEXT("OnCombatRoomStatusUpdate"), &IInvaderInterface::OnCombatRoomStatusUpdate,
                   {"CombatRoomState", "Wave", "bIsFinalCombatRoom", "bIsPlayCutscene"},
                   FUNC_BlueprintCallable);
}
