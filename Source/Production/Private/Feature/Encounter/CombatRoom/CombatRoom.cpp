#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACombatRoom, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CombatRoomData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentWaveIndex, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, UniqueID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetCombatRoomUniqueID, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCurrentWaveIndex, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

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
