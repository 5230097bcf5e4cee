#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACombatRoom, "/Script/Production") {}

ACombatRoom::ACombatRoom() = default;

ACombatRoom::ACombatRoom(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
