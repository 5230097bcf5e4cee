#include "Feature/Player/Component/PlayerReviveComponent.h"

#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerReviveComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, AddGetUpHold, {"Reason"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveGetUpHold, {"Reason"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetChargesRemaining, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetMaxCharges, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

ACharacterPlayerBase* UPlayerReviveComponent::GetPlayerOwner() const
{
    return Cast<ACharacterPlayerBase>(GetOwner());
}

int32 UPlayerReviveComponent::GetMaxCharges() const
{
    return MaxChargesOverride != -1 ? MaxChargesOverride : 0;
}

void UPlayerReviveComponent::SetChargesRemaining(int32 Count)
{
    ChargesRemaining = FMath::Max(Count, 0);
}

void UPlayerReviveComponent::SetMaxChargesOverride(int32 Count)
{
    MaxChargesOverride = FMath::Max(Count, 0);
}

bool UPlayerReviveComponent::TryClaimRevive()
{
    ACharacterPlayerBase* Player = GetPlayerOwner();
    if (!Player || RevivePhase != EPlayerRevivePhase::Idle || ChargesRemaining <= 0 || GetMaxCharges() <= 0)
    {
        return false;
    }
    SetChargesRemaining(ChargesRemaining - 1);
    bConfirmed = false;
    bDeclined = false;
    bSavedCanTakeHitPointDamage = Player->CanTakeHitPointDamage();
    Player->SetCanTakeHitPointDamage(false);
    RevivePhase = EPlayerRevivePhase::Claimed;
    if (FSimpleMulticastDelegate* Claimed = Player->GetReviveEvent())
    {
        Claimed->Broadcast();
    }
    return true;
}

bool UPlayerReviveComponent::InterceptAttack(const FHitResult& HitResult, const DamageProperty& Damage,
                                             DamageResult& Result)
{
    (void)HitResult;
    (void)Result;
    if (RevivePhase == EPlayerRevivePhase::Confirming || RevivePhase == EPlayerRevivePhase::Restoring)
    {
        return true;
    }
    if (RevivePhase != EPlayerRevivePhase::Idle)
    {
        const FName Cutscene(CutsceneHoldReason);
        for (const FName& Reason : GetUpHolds)
        {
            if (Reason != Cutscene)
            {
                return true;
            }
        }
    }
    ACharacterPlayerBase* Player = GetPlayerOwner();
    if (!Player || !Player->PredictLethalDamage(Damage) ||
        !Player->TryRescueLethalHit(Player->CalculateIncomingDamage(Damage)))
    {
        return false;
    }
    ACharacterPlayerBase::OnAnyPlayerDamaged().Broadcast(Player, Damage, true);
    Player->SetLastTakenDamage(Damage);
    return true;
}

void UPlayerReviveComponent::BeginPlay()
{
    Super::BeginPlay();
    RevivePhase = EPlayerRevivePhase::Idle;
    GetUpHolds.Reset();
    if (ACharacterPlayerBase* Player = GetPlayerOwner())
    {
        ReceiveAttackHandle = Player->AddReceiveAttackDelegate(
            FReceiveAttackDelegate::CreateUObject(this, &UPlayerReviveComponent::InterceptAttack));
    }
}

void UPlayerReviveComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterPlayerBase* Player = GetPlayerOwner(); Player && ReceiveAttackHandle.IsValid())
    {
        Player->RemoveReceiveAttackDelegate(ReceiveAttackHandle);
    }
    ReceiveAttackHandle.Reset();
    Super::EndPlay(EndPlayReason);
}
