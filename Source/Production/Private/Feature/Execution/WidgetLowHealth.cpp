/*
 * Marks an enemy that one unblocked light attack from the player would kill, and keeps the
 * player's focus component informed of it. A hit point change leads to Evaluate, which asks the
 * damage query and hands the answer to SetLowHealthShown; death, pooling and the end of play call
 * the same method with false. That method is where the shown flag and the focus component change
 * together. Focus travels the other way: SetExecutionFocused stores it and broadcasts it to the
 * icon.
 */
#include "Feature/Execution/WidgetLowHealth.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Execution/LethalDamageQuery.h"
#include "Feature/Execution/PlayerExecutionFocusComponent.h"
#include "Feature/Execution/WidgetLowHealthIcon.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetLowHealth, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ShowEnemyRanks, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsLowHealthShown, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsExecutionFocused, CPF_BlueprintVisible | CPF_Transient);
    // Dynamic delegates call their target by its reflected name, so the handlers bound in
    // BindOwner have to stay registered here.
    REFLECT_FUNCTION(Class, UpdateHitPoint, {"NewHitPointValue", "LastHitPointValue", "MaxHitPointValue"});
    REFLECT_FUNCTION(Class, OnGuardBreak, {});
    REFLECT_FUNCTION(Class, OnCharacterDead, {"Character", "bHit"});
    REFLECT_FUNCTION(Class, Reset, {});
    REFLECT_FUNCTION(Class, OnPoolBegin, {});
    REFLECT_FUNCTION(Class, SetLowHealthShown, {"bShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetExecutionFocused, {"bFocused"}, FUNC_BlueprintCallable);
}

UWidgetLowHealth::UWidgetLowHealth()
{
    SetVisibility(false, true);
}

void UWidgetLowHealth::BeginPlay()
{
    Super::BeginPlay();
    ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner());
    AIBaseOwner = Owner;
    if (Owner)
    {
        BindOwner(*Owner);
        UWorld* World = GetWorld();
        CharacterPlayer = World ? Cast<ACharacterBase>(UGameplayStatics::GetPlayerPawn(World, 0)) : nullptr;
    }
    if (UWidgetLowHealthIcon* Icon = Cast<UWidgetLowHealthIcon>(GetUserWidgetObject()))
    {
        Icon->SetLowHealthComponent(this);
        // An icon that is not initialized yet binds itself in its NativeConstruct, using the
        // component stored just above.
        if (Icon->IsInitialized())
        {
            Icon->BindToLowHealthComponent();
        }
    }
    SetVisibility(false, true);
}

void UWidgetLowHealth::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Comes before the unbinding and the base call, so that a marker still showing also takes its
    // enemy off the player's focus component.
    SetLowHealthShown(false);
    if (ACharacterBase* Owner = AIBaseOwner.Get())
    {
        UnbindOwner(*Owner);
    }
    Super::EndPlay(EndPlayReason);
}

void UWidgetLowHealth::BindOwner(ACharacterBase& Owner)
{
    // The unique form keeps one binding per handler even if this runs twice. Each binding added
    // here needs its removal in UnbindOwner.
    Owner.OnUpdateHitPointEvent.AddUniqueDynamic(this, &UWidgetLowHealth::UpdateHitPoint);
    Owner.OnCharacterDead.AddUniqueDynamic(this, &UWidgetLowHealth::OnCharacterDead);
    Owner.OnPoolEndEventDelegate.AddUniqueDynamic(this, &UWidgetLowHealth::Reset);
    Owner.OnPoolBeginEventDelegate.AddUniqueDynamic(this, &UWidgetLowHealth::OnPoolBegin);
}

void UWidgetLowHealth::UnbindOwner(ACharacterBase& Owner)
{
    Owner.OnUpdateHitPointEvent.RemoveDynamic(this, &UWidgetLowHealth::UpdateHitPoint);
    Owner.OnCharacterDead.RemoveDynamic(this, &UWidgetLowHealth::OnCharacterDead);
    Owner.OnPoolEndEventDelegate.RemoveDynamic(this, &UWidgetLowHealth::Reset);
    Owner.OnPoolBeginEventDelegate.RemoveDynamic(this, &UWidgetLowHealth::OnPoolBegin);
}

void UWidgetLowHealth::UpdateHitPoint(float NewHitPointValue, float LastHitPointValue, float MaxHitPointValue)
{
    (void)LastHitPointValue;
    (void)MaxHitPointValue;
    // At zero or below no query is made; the death event hides the marker instead.
    if (NewHitPointValue > 0.0f)
    {
        Evaluate();
    }
}

void UWidgetLowHealth::OnGuardBreak()
{
    Evaluate();
}

void UWidgetLowHealth::Evaluate()
{
    ACharacterBase* Owner = AIBaseOwner.Get();
    ACharacterBase* Player = CharacterPlayer.Get();
    // Returning here leaves the marker as it was and does not hide it. With no ranks listed, no
    // enemy gets past this check.
    if (!Owner || !Player || !ShowEnemyRanks.Contains(Owner->GetEnemyRank()) || Owner->GetHitPoint() <= 0.0f)
    {
        return;
    }
    // One light attack that nothing blocks.
    DamageCalculationOverrideContext Context;
    Context.bOverrideAttackType = true;
    Context.OverriddenAttackType = EAttackType::Unblock;
    // With false, an unregistered tag name gives an empty tag and raises no error.
    const FGameplayTag LightAttack = FGameplayTag::RequestGameplayTag(FName(LightAttackTag), false);
    SetLowHealthShown(IsDamageLethalToTarget(Player, Owner, LightAttack, Context));
}

void UWidgetLowHealth::SetLowHealthShown(bool bShow)
{
    SetVisibility(bShow, true);
    // The focus component hears about changes only. Two hits in a row that both leave the enemy
    // within lethal range set the visibility twice but call SetExecutable once.
    if (bShow == bIsLowHealthShown)
    {
        return;
    }
    bIsLowHealthShown = bShow;
    ACharacterBase* Player = CharacterPlayer.Get();
    UPlayerExecutionFocusComponent* Focus =
        Player ? Player->FindComponentByClass<UPlayerExecutionFocusComponent>() : nullptr;
    if (Focus)
    {
        Focus->SetExecutable(AIBaseOwner.Get(), bShow);
    }
}

void UWidgetLowHealth::OnCharacterDead(ACharacterBase* Character, bool bHit)
{
    (void)Character;
    (void)bHit;
    SetLowHealthShown(false);
}

void UWidgetLowHealth::Reset()
{
    SetLowHealthShown(false);
}

void UWidgetLowHealth::OnPoolBegin()
{
    SetLowHealthShown(false);
}

void UWidgetLowHealth::SetExecutionFocused(bool bFocused)
{
    // Listeners are told of real changes only, so a late listener has to read the current state
    // itself, as the icon does when it binds.
    if (bFocused == bIsExecutionFocused)
    {
        return;
    }
    bIsExecutionFocused = bFocused;
    OnExecutionFocusChanged.Broadcast(bFocused);
}
