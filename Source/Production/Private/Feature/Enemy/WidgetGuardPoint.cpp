/*
 * Shows an enemy's guard bar when it blocks, loses guard or is broken, and collapses it once the
 * display timer expires, on reset or on the owner's death. The base class counts the timer down
 * only while the widget is visible and the guard is full, so a bar with guard missing stays up.
 * Each tick also works out whether the bar is highlighted from the player's lock target.
 */
#include "Feature/Enemy/WidgetGuardPoint.h"

#include "Feature/Combat/LockTargetOwnerInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/CharacterAIMinionDataTable.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetGuardPoint, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DisappearDelay, Edit);
    REFLECT_PROPERTY(Class, bHighLight, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, HideOnOwnerDeath, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnHighlightChange, {"CurrentHighlight"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, OnRestartWidget, {}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetGuardPoint::InitializeGuardPointWidget(ACharacterAIBase* Enemy, bool bRefreshNow)
{
    Super::InitializeGuardPointWidget(Enemy, bRefreshNow);
    // Without a data row, DisappearDelay keeps the value it already had.
    if (const CharacterAIMinionDataTable* Row = Enemy ? Enemy->GetCharacterAIMinionDataRow() : nullptr)
    {
        DisappearDelay = Row->GuardBarDisappearDelay;
    }
}

void UWidgetGuardPoint::ResetGuardPointWidget()
{
    Super::ResetGuardPointWidget();
    DisplayTimer = 0.0f;
    SetVisibility(ESlateVisibility::Collapsed);
}

void UWidgetGuardPoint::Block()
{
    Super::Block();
    ShowFor(DisappearDelay);
}

void UWidgetGuardPoint::GuardBreak()
{
    Super::GuardBreak();
    // The base call has already set DisplayTimer to the guard break duration, so ShowFor is not
    // used here: it would replace that with DisappearDelay.
    SetVisibility(ESlateVisibility::Visible);
}

void UWidgetGuardPoint::OnDisplayTimerExpired()
{
    SetVisibility(ESlateVisibility::Collapsed);
}

void UWidgetGuardPoint::OnGuardDropped()
{
    ShowFor(DisappearDelay);
}

void UWidgetGuardPoint::HideOnOwnerDeath()
{
    DisplayTimer = 0.0f;
    SetVisibility(ESlateVisibility::Collapsed);
}

void UWidgetGuardPoint::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    SetVisibility(ESlateVisibility::Collapsed);
    EnsureGuardBreakMaterial();
}

void UWidgetGuardPoint::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    UpdateHighlight();
}

void UWidgetGuardPoint::ShowFor(float Seconds)
{
    SetVisibility(ESlateVisibility::Visible);
    DisplayTimer = Seconds;
}

void UWidgetGuardPoint::UpdateHighlight()
{
    // A player that lacks the lock target interface is not cached, so the lookup repeats on the
    // next tick.
    if (!CachedPlayer.IsValid())
    {
        ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0);
        CachedPlayer = Cast<ILockTargetOwnerInterface>(Player) ? Player : nullptr;
    }
    const ILockTargetOwnerInterface* Player = Cast<ILockTargetOwnerInterface>(CachedPlayer.Get());
    if (!Player)
    {
        return;
    }
    AActor* LockTarget = Player->GetLockTargetActor();
    // With no lock target every bar is highlighted; with one, only the bar of the locked enemy is.
    const bool bNewHighLight = LockTarget == nullptr || LockTarget == OwnerEnemy.Get();
    const bool bChanged = bNewHighLight != bHighLight;
    // Stored before the event is raised, so a handler reading the property sees the new value.
    bHighLight = bNewHighLight;
    if (bChanged)
    {
        OnHighlightChange(bHighLight);
    }
}

void UWidgetGuardPoint::OnHighlightChange(bool CurrentHighlight)
{
    DispatchScriptEvent(this, TEXT("OnHighlightChange"), CurrentHighlight);
}

void UWidgetGuardPoint::OnRestartWidget()
{
    DispatchScriptEvent(this, TEXT("OnRestartWidget"));
}
