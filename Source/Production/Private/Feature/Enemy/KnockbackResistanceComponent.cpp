/*
 * Gives an enemy a timed window after a knockback during which further ones are resisted.
 * TryConsume is the entry point: it either reports an open window or opens a new one, whose length
 * comes from the game config by enemy rank. A timer closes the window, and the pool-end event of
 * the enemy resets it early. The active flag makes sure the enemy hears of the end once per
 * window.
 */
#include "Feature/Enemy/KnockbackResistanceComponent.h"

#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UKnockbackResistanceComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ResetResistance, {}, FUNC_BlueprintCallable);
}

UKnockbackResistanceComponent::UKnockbackResistanceComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

UKnockbackResistanceComponent::UKnockbackResistanceComponent(const FObjectInitializer& ObjectInitializer)
    : UKnockbackResistanceComponent()
{
    (void)ObjectInitializer;
}

void UKnockbackResistanceComponent::BeginPlay()
{
    Super::BeginPlay();
    if (ACharacterAIBase* Enemy = GetOwner<ACharacterAIBase>())
    {
        Enemy->OnPoolEndEventDelegate.AddUniqueDynamic(this, &UKnockbackResistanceComponent::ResetResistance);
    }
}

void UKnockbackResistanceComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(ResistanceTimer);
    }
    // The state is cleared directly instead of through EndResistanceWindow, so the enemy gets no
    // end callback while play is ending.
    bResistanceActive = false;
    ResistanceEndTime = 0.0f;
    if (ACharacterAIBase* Enemy = GetOwner<ACharacterAIBase>())
    {
        Enemy->OnPoolEndEventDelegate.RemoveDynamic(this, &UKnockbackResistanceComponent::ResetResistance);
    }
    Super::EndPlay(EndPlayReason);
}

// Returns true when the hit is resisted. With a duration of 3, a call at time 10 returns false and
// opens a window until 13; a call at 12 returns true without extending it; a call at 13 returns
// false and opens the next. A duration of zero or less opens none.
bool UKnockbackResistanceComponent::TryConsume()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    const float Now = float(World->GetTimeSeconds());
    if (FMath::Max(0.0f, ResistanceEndTime - Now) > 0.0f)
    {
        return true;
    }
    ACharacterAIBase* Enemy = GetOwner<ACharacterAIBase>();
    const EEnemyRank Rank = Enemy ? Enemy->GetEnemyRank() : EEnemyRank::General;
    const float Duration = UConfigGame::Get()->GetKnockdownResistanceCooldown(Rank);
    if (Duration > 0.0f)
    {
        // The end time may have passed before the timer fired. Closing the old window first gives
        // the enemy its end callback before the next begin.
        EndResistanceWindow();
        bResistanceActive = true;
        ResistanceEndTime = Now + Duration;
        World->GetTimerManager().SetTimer(
            ResistanceTimer, this, &UKnockbackResistanceComponent::EndResistanceWindow, Duration, false);
        if (Enemy)
        {
            Enemy->OnKnockdownResistanceBegin(Duration);
        }
    }
    return false;
}

void UKnockbackResistanceComponent::ResetResistance()
{
    EndResistanceWindow();
    ResistanceEndTime = 0.0f;
}

void UKnockbackResistanceComponent::EndResistanceWindow()
{
    // The timer, a reset and TryConsume can all arrive here; this check turns a repeated call into
    // a no-op.
    if (!bResistanceActive)
    {
        return;
    }
    bResistanceActive = false;
    ResistanceEndTime = 0.0f;
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(ResistanceTimer);
    }
    if (ACharacterAIBase* Enemy = GetOwner<ACharacterAIBase>())
    {
        Enemy->OnKnockdownResistanceEnd();
    }
}
