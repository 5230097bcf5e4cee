#include "Feature/Player/CharacterPlayerBase.h"

#include "Data/DataAsset.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterPlayerBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PlayerCurrencyComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CheckPointComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DefaultDAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetDAPlayerAnimationToDefault, {}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, OnRespawnPlayer, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, IgniteSkillComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ComboCounterComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, TargetedByEnemiesComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, AddIgniteStacks, {"Count"}, FUNC_BlueprintCallable);
}

ACharacterPlayerBase::ACharacterPlayerBase()
{
    PlayerCurrencyComponent =
        CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComponent"));
    CheckPointComponent = CreateDefaultSubobject<UCheckPointComponent>(TEXT("CheckPointComponent"));
    CreateCombatServiceComponents();
}

ACharacterPlayerBase::ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PlayerCurrencyComponent =
        CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComponent"));
    CheckPointComponent = CreateDefaultSubobject<UCheckPointComponent>(TEXT("CheckPointComponent"));
    CreateCombatServiceComponents();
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

void ACharacterPlayerBase::CreateCombatServiceComponents()
{
    IgniteSkillComponent = CreateDefaultSubobject<UPlayerIgniteSkillComponent>(TEXT("IgniteSkillComponent"));
    ComboCounterComponent =
        CreateDefaultSubobject<UPlayerComboCounterComponent>(TEXT("ComboCounterComponent"));
    TargetedByEnemiesComponent =
        CreateDefaultSubobject<UPlayerTargetedByEnemiesComponent>(TEXT("TargetedByEnemiesComponent"));
}

void ACharacterPlayerBase::AddIgniteStacks(int32 Count)
{
    if (IgniteSkillComponent)
    {
        IgniteSkillComponent->AddStacks(Count);
    }
}
