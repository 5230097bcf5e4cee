// UTokenComponent: an enemy's holder of attack tokens: the request it queued for a token and the
// token it holds. The enemy gives both back when it dies or goes back to its pool.
//
// Rules a caller must know:
// - A handle or identifier of all zeros means "none".
// - The release reason is a diagnostic text (kept as the last reason, logged); it changes nothing.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Misc/Guid.h"

class PRODUCTION_API UTokenComponent : public UActorComponent
{
    DECLARE_CLASS(UTokenComponent, UActorComponent)
public:
    // Takes the queued request back; the handle is cleared in every case.
    void CancelTokenRequest();
    // Gives the held token back (its identifier is cleared) and stores bFlag in the returned-by-
    // itself flag (callers other than the component's own hand-back pass false).
    void ReleaseToken(bool bFlag, const FString& Reason);

    FGuid TokenRequestHandle;
    FGuid ActiveTokenID;
    uint8 bTokenReturnedByItself = 0;

    const FString& GetLastReleaseReason() const { return LastReleaseReason; }

private:
    FString LastReleaseReason;
};
