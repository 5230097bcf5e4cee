/*
 * Tracks which enemies can be executed and highlights the one the player would execute now. Other
 * code adds and removes enemies through SetExecutable; each update then asks a bound delegate for
 * the current target, checks it against the list and a second delegate, and moves the marker.
 * Ticking runs only while there is something to track: a change to the list turns it on, and an
 * update that finds the list empty turns it off.
 */
#include "Feature/Execution/PlayerExecutionFocusComponent.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/Execution/WidgetLowHealth.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerExecutionFocusComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, UpdateInterval, CPF_Edit | CPF_BlueprintVisible);
}

UPlayerExecutionFocusComponent::UPlayerExecutionFocusComponent()
{
    Construct();
}

UPlayerExecutionFocusComponent::UPlayerExecutionFocusComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    Construct();
}

void UPlayerExecutionFocusComponent::Construct()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UPlayerExecutionFocusComponent::BeginPlay()
{
    Super::BeginPlay();
    // The interval is read once here, so changing UpdateInterval during play does not alter the
    // tick rate by itself.
    SetComponentTickInterval(UpdateInterval);
}

void UPlayerExecutionFocusComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Takes the highlight off the enemy, which may outlive this component.
    SetFocusedEnemy(nullptr);
    ExecutableEnemies.Reset();
    Super::EndPlay(EndPlayReason);
}

bool UPlayerExecutionFocusComponent::IsExecutable(const ACharacterBase* Enemy) const
{
    // The null test matters: a list entry whose enemy is gone also resolves to null and would
    // otherwise match a null argument.
    return Enemy &&
           ExecutableEnemies.ContainsByPredicate([Enemy](const TWeakObjectPtr<ACharacterBase>& Executable)
                                                 { return Executable.Get() == Enemy; });
}

void UPlayerExecutionFocusComponent::SetExecutable(ACharacterBase* Enemy, bool bExecutable)
{
    if (!Enemy)
    {
        return;
    }
    // Enabled for removals too; if the list is now empty, the next update switches the tick off
    // again.
    SetComponentTickEnabled(true);
    if (bExecutable)
    {
        ExecutableEnemies.AddUnique(Enemy);
        UpdateFocus();
        return;
    }
    ExecutableEnemies.Remove(Enemy);
    // The highlight goes at once, without waiting for the tick interval; a new focus is picked on
    // the next update.
    if (FocusedEnemy.Get() == Enemy)
    {
        SetFocusedEnemy(nullptr);
    }
}

ACharacterBase* UPlayerExecutionFocusComponent::FindFocusCandidate() const
{
    const ACharacterBase* Player = Cast<ACharacterBase>(GetOwner());
    if (!Player || Player->IsDead() || !ProvideFocusTarget.IsBound())
    {
        return nullptr;
    }
    ACharacterBase* Candidate = Cast<ACharacterBase>(ProvideFocusTarget.Execute());
    // The provider may return any actor, so only one that is listed as executable passes. A failed
    // cast gives null and is refused here as well.
    if (!IsExecutable(Candidate))
    {
        return nullptr;
    }
    // Passing false makes an unregistered tag come back empty instead of raising an error.
    const FGameplayTag LightAttack = FGameplayTag::RequestGameplayTag(FName(LightAttackTag), false);
    // With no preview delegate bound, nothing counts as blocked.
    const bool bBlocked =
        PreviewExecutionBlocked.IsBound() && PreviewExecutionBlocked.Execute(Candidate, LightAttack);
    return bBlocked ? nullptr : Candidate;
}

void UPlayerExecutionFocusComponent::UpdateFocus()
{
    // Destroyed enemies never report themselves, so they are dropped here before the list is
    // tested for being empty.
    ExecutableEnemies.RemoveAll([](const TWeakObjectPtr<ACharacterBase>& Enemy) { return !Enemy.IsValid(); });
    if (ExecutableEnemies.Num() == 0)
    {
        SetFocusedEnemy(nullptr);
        SetComponentTickEnabled(false);
        return;
    }
    SetFocusedEnemy(FindFocusCandidate());
}

void UPlayerExecutionFocusComponent::SetFocusedEnemy(ACharacterBase* Enemy)
{
    ACharacterBase* Old = FocusedEnemy.Get();
    // An unchanged focus leaves the marker alone, so repeated updates do not set it again.
    if (Old == Enemy)
    {
        return;
    }
    // The old enemy is unmarked before the new one is marked, which keeps the highlight on one
    // enemy at a time.
    MarkFocused(Old, false);
    FocusedEnemy = Enemy;
    MarkFocused(Enemy, true);
}

void UPlayerExecutionFocusComponent::MarkFocused(ACharacterBase* Enemy, bool bFocused)
{
    if (UWidgetLowHealth* Marker = Enemy ? Enemy->FindComponentByClass<UWidgetLowHealth>() : nullptr)
    {
        Marker->SetExecutionFocused(bFocused);
    }
}

void UPlayerExecutionFocusComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                   FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    UpdateFocus();
}
