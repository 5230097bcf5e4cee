#include "Feature/Player/CharacterPlayerBase.h"

#include "Data/DataAsset.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterPlayerBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PlayerCurrencyComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CheckPointComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DefaultDAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetDAPlayerAnimationToDefault, {}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, OnRespawnPlayer, CPF_BlueprintAssignable);
}

ACharacterPlayerBase::ACharacterPlayerBase()
{
    PlayerCurrencyComponent =
        CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComponent"));
    CheckPointComponent = CreateDefaultSubobject<UCheckPointComponent>(TEXT("CheckPointComponent"));
}

ACharacterPlayerBase::ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PlayerCurrencyComponent =
        CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComponent"));
    CheckPointComponent = CreateDefaultSubobject<UCheckPointComponent>(TEXT("CheckPointComponent"));
}

ACombatRoom* ACharacterPlayerBase::GetCurrentCombatRoomController() const
{
    return CurrentCombatRoom.Get();
}

bool ACharacterPlayerBase::IsPlayerInCombatRoom() const
{
    return CurrentCombatRoom.IsValid();
}

EPlayerQiBarStatus ACharacterPlayerBase::ResolveQiBarStatus(int32 Qi, int32 Cost, bool bCanOverheat)
{
    if (Qi >= Cost)
    {
        return EPlayerQiBarStatus::Normal;
    }
    return bCanOverheat ? EPlayerQiBarStatus::Crack : EPlayerQiBarStatus::CriticalCrack;
}
