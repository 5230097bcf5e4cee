/*
 * Backs one debuff icon: showing, hiding and progress go to script events of the same names, while
 * native code collapses the icon some time after it was hidden. The fade methods share FadeTimer,
 * and whoever shows the icon again has to call CancelFadeOut, or the pending timer collapses it.
 */
#include "Feature/StatusEffectWidget/StatusDebuffIconUI.h"

#include "Components/Image.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UStatusDebuffIconUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Icon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Background, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DebuffType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FadeOutDelay, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Show, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, Hide, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, UpdateProgress, {"Progress"}, FUNC_BlueprintEvent);
}

void UStatusDebuffIconUI::Show()
{
    DispatchScriptEvent(this, TEXT("Show"));
}

void UStatusDebuffIconUI::Hide()
{
    DispatchScriptEvent(this, TEXT("Hide"));
}

void UStatusDebuffIconUI::UpdateProgress(float Progress)
{
    DispatchScriptEvent(this, TEXT("UpdateProgress"), float(Progress));
}

void UStatusDebuffIconUI::StartFadeOut()
{
    UWorld* World = GetWorld();
    // Without a delay the icon collapses at once; SetTimer with a rate of zero or less would clear
    // the timer and never call Collapse.
    if (!World || FadeOutDelay <= 0.0f)
    {
        Collapse();
        return;
    }
    World->GetTimerManager().SetTimer(FadeTimer, this, &UStatusDebuffIconUI::Collapse, FadeOutDelay, false);
}

void UStatusDebuffIconUI::CancelFadeOut()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(FadeTimer);
    }
    FadeTimer.Invalidate();
}

bool UStatusDebuffIconUI::IsFadeOutRunning() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(FadeTimer);
}

void UStatusDebuffIconUI::Collapse()
{
    // Also reached without a timer from StartFadeOut. Dropping the handle makes IsFadeOutRunning
    // report false from here on.
    FadeTimer.Invalidate();
    SetVisibility(ESlateVisibility::Collapsed);
}
