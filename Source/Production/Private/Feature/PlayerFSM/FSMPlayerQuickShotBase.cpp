#include "Feature/PlayerFSM/FSMPlayerQuickShotBase.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMPlayerQuickShotBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActionKey, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChargeRotationRate, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Player, CPF_Transient);
}

IMPLEMENT_CLASS(UFSMPlayerAirGuardableQuickShotStateBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CachedPlayer, CPF_Transient);
}

void UFSMPlayerQuickShotBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    Player = GetPlayerCharacter();
}

void UFSMPlayerAirGuardableQuickShotStateBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    CachedPlayer = GetPlayerCharacter();
}
