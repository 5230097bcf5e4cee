#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACombatRoom, "/Script/Production") {}

ACombatRoom::ACombatRoom() = default;

ACombatRoom::ACombatRoom(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

TArray<ACharacterAIBase*> ACombatRoom::GetCombatRoomMember() const
{
    TArray<ACharacterAIBase*> Members;
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : SpawnedMembers)
    {
        Members.Add(Member.Get());
    }
    return Members;
}
