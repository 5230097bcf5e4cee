// UTokenComponent: an enemy's side of the attack tokens: the one request it has queued, the one
// token it holds, and the flags the token nodes read and write (ghost token, stolen, steal
// protection). It turns the manager's grant broadcast into an active token and gives its token
// back when its owner stays outside its token range for the release delay.
//
// Rules a caller must know:
// - Requesting: PendingRequest is non-zero; holding: ActiveToken.TokenID is non-zero. A holder may
//   request again: the grant of the new request gives the old token back first.
// - Every release is ReleaseHeldToken(bGhostToken); a ghost token makes the tree act as a holder
//   while the slot is free for others.
// - Without a token manager in its world the component never binds, never gets a token, and its
//   cancel only clears its own handle.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/EnemyAI/Token/TokenTypes.h"

class UTokenManagerSubsystem;

class PRODUCTION_API UTokenComponent : public UActorComponent
{
    DECLARE_CLASS(UTokenComponent, UActorComponent)
public:
    // The name the component's grant handler is bound by.
    static const FName OnTokenReadyFunctionName;

    UTokenComponent();

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // The manager's grant: for this component's pending request, takes the manager's NextToken as
    // its active token (giving back a token it still held, with a warning).
    void OnTokenReady(FGuid RequestID);
    // Takes the pending request out of the queue; the handle is cleared in every case.
    void CancelTokenRequest();
    // Gives the held token back to the manager (its slot cools down) and sets the ghost flag.
    void ReleaseHeldToken(bool bInGhostToken);
    // Takes the manager's oldest active token for this component: the entry keeps its TokenID and
    // changes holder; its old holder is marked stolen. A stealer that holds the oldest token keeps
    // it as it is; one that holds another gives that back first.
    void StealToken(const FRequestTokenParams& Params);

    bool HasActiveToken() const { return ActiveToken.TokenID.IsValid(); }
    bool IsRequestingToken() const { return PendingRequest.RequestID.IsValid(); }
    // The owner is an enemy (a character that takes tokens) standing farther from the player than
    // the token range of its character types.
    bool IsOutsideTokenRange() const;

    FTokenRequestHandle PendingRequest;
    FActiveTokenHandle ActiveToken;
    bool bGhostToken = false;
    bool bReleaseCountdownActive = false;
    float ReleaseCountdown = 0.0f;
    bool bHasBeenStolen = false;
    bool bPreventSteal = false;

private:
    UTokenManagerSubsystem* GetManager() const;
};
