#include "Feature/EnemyAI/Token/TokenComponent.h"

#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogTokenComponent, Log, All);

IMPLEMENT_CLASS(UTokenComponent, "/Script/Production") {}

void UTokenComponent::CancelTokenRequest()
{
    TokenRequestHandle.Invalidate();
}

void UTokenComponent::ReleaseToken(bool bFlag, const FString& Reason)
{
    const bool bHeldToken = ActiveTokenID.IsValid();
    ActiveTokenID.Invalidate();
    bTokenReturnedByItself = bFlag ? 1 : 0;
    LastReleaseReason = Reason;
    if (bHeldToken)
    {
        const AActor* Owner = GetOwner();
        UE_LOG(LogTokenComponent, Verbose, TEXT("%s released its token: %s"),
               Owner ? *Owner->GetName() : TEXT("<none>"), *Reason);
    }
}
