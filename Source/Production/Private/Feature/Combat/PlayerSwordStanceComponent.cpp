#include "Feature/Combat/PlayerSwordStanceComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESwordStance, "/Script/Production")
{
    Enum.Value(ESwordStance::Sheathed, "Sheathed");
    Enum.Value(ESwordStance::Drawing, "Drawing");
    Enum.Value(ESwordStance::Drawn, "Drawn");
    Enum.Value(ESwordStance::Sheathing, "Sheathing");
}

IMPLEMENT_CLASS(UPlayerSwordStanceComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetCurrentStance, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetStance, {"NewStance"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RequestSheath, {"bPlayAnimation"}, FUNC_BlueprintCallable);
}

void UPlayerSwordStanceComponent::SetStance(ESwordStance NewStance)
{
    if (CurrentStance == NewStance)
    {
        return;
    }
    CurrentStance = NewStance;
    OnSwordStanceChanged.Broadcast(IsSwordInHand(), bSwordHidden);
}

void UPlayerSwordStanceComponent::OnPlayerStateTypeChanged(EFSMPlayerStateType NewType)
{
    LastStateType = NewType;
    ++StateTypeNoticeCount;
}

void UPlayerSwordStanceComponent::RequestSheath(bool bPlayAnimation)
{
    ++SheathRequestCount;
    if (CurrentStance == ESwordStance::Sheathed)
    {
        return;
    }
    SetStance(bPlayAnimation ? ESwordStance::Sheathing : ESwordStance::Sheathed);
}

void UPlayerSwordStanceComponent::StartStateRuleTransition(UAnimMontage* Montage, FStanceCallback Callback)
{
    (void)Montage;
    if (Callback)
    {
        Callback(true);
    }
}
