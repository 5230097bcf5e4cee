#include "Feature/Player/Controller/PendingTutorialGuideComponent.h"

#include "Engine/World.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPendingTutorialGuideComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, RetryPendingGuide, {}, FUNC_BlueprintCallable);
}

void UPendingTutorialGuideComponent::RetryPendingGuide()
{
    UWorld* World = GetWorld();
    if (!bHasPendingGuide || !World || IsPendingGuideCheckScheduled())
    {
        return;
    }
    PendingGuideCheckTimer = World->GetTimerManager().SetTimerForNextTick(
        FTimerDelegate::CreateUObject(this, &UPendingTutorialGuideComponent::HandlePendingGuideCheck));
}

bool UPendingTutorialGuideComponent::IsPendingGuideCheckScheduled() const
{
    const UWorld* World = GetWorld();
    return World && World->GetTimerManager().IsTimerActive(PendingGuideCheckTimer);
}

void UPendingTutorialGuideComponent::HandlePendingGuideCheck()
{
    PendingGuideCheckTimer.Invalidate();
    if (bHasPendingGuide)
    {
        CheckPendingGuide();
    }
}
