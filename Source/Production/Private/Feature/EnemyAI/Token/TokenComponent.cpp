/*
 * Holds one actor's side of the token system: a pending request, a held token and the flags around
 * them. The manager announces a granted request through OnTokenReady, and the component whose
 * pending ID matches then enters itself in the manager's ActiveTokens. Tokens go back through
 * ReleaseHeldToken, on demand or after the owner has stayed out of range for a delay, while
 * StealToken takes over another holder's entry. Releasing can grant the next request at once, so
 * these methods may be entered again in the middle of a release.
 */
#include "Feature/EnemyAI/Token/TokenComponent.h"

#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Token/TokenInterface.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptDelegates.h"

DEFINE_LOG_CATEGORY_STATIC(LogTokenComponent, Log, All);

// Used both to bind and to unbind, and must match the name registered with REFLECT_FUNCTION below.
const FName UTokenComponent::OnTokenReadyFunctionName(TEXT("OnTokenReady"));

IMPLEMENT_CLASS(UTokenComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnTokenReady, {"RequestID"});
}

UTokenComponent::UTokenComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

UTokenManagerSubsystem* UTokenComponent::GetManager() const
{
    return UTokenManagerSubsystem::Get(this);
}

void UTokenComponent::BeginPlay()
{
    Super::BeginPlay();
    if (UTokenManagerSubsystem* Manager = GetManager())
    {
        FScriptDelegate Binding;
        Binding.BindUFunction(this, OnTokenReadyFunctionName);
        Manager->OnTokenReadyDelegate.AddUnique(Binding);
    }
}

void UTokenComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    // The request is cancelled before the token is released, because that release grants at once
    // and could pick this component's own request.
    if (IsRequestingToken())
    {
        CancelTokenRequest();
    }
    if (HasActiveToken())
    {
        ReleaseHeldToken(false);
        bGhostToken = false;
    }
    if (UTokenManagerSubsystem* Manager = GetManager())
    {
        Manager->OnTokenReadyDelegate.Remove(this, OnTokenReadyFunctionName);
    }
}

void UTokenComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!GetManager())
    {
        return;
    }
    if (!HasActiveToken() || !IsOutsideTokenRange())
    {
        bReleaseCountdownActive = false;
        return;
    }
    // With a delay of 1 s and ticks of 0.5 s, the first tick out of range arms the countdown, the
    // second leaves 0.5 and the third releases. A tick back in range disarms it, so the next exit
    // starts from the full delay.
    if (bReleaseCountdownActive)
    {
        ReleaseCountdown -= DeltaTime;
        if (ReleaseCountdown > 0.0f)
        {
            return;
        }
        bReleaseCountdownActive = false;
        ReleaseHeldToken(true);
        return;
    }
    // The first tick out of range only starts the countdown.
    bReleaseCountdownActive = true;
    ReleaseCountdown = GetManager()->GetTokenRangeSetting().TokenRangeReleaseDelay;
}

bool UTokenComponent::IsOutsideTokenRange() const
{
    const ACharacterBase* Owner = Cast<ACharacterBase>(GetOwner());
    const UTokenManagerSubsystem* Manager = GetManager();
    const ACharacter* Player = UTokenManagerSubsystem::FindPlayer(this);
    // Without a player, a manager or a fitting owner the range can't be judged, so the token is
    // kept.
    if (!Owner || !Cast<ITokenInterface>(Owner) || !Player || !Manager)
    {
        return false;
    }
    const double Distance =
        FVector::Dist(FGameCoreLibrary::ActorLocation(Owner), FGameCoreLibrary::ActorLocation(Player));
    return Distance > Manager->GetTokenRangeSetting().GetTokenRange(Owner->CharacterTypes);
}

void UTokenComponent::OnTokenReady(FGuid RequestID)
{
    // The delegate reaches every bound component; only the one waiting for this ID goes on.
    if (!IsRequestingToken() || PendingRequest.RequestID != RequestID)
    {
        return;
    }
    UTokenManagerSubsystem* Manager = GetManager();
    // Taken before an old token is given back: that release grants again and moves NextToken on.
    const FTokenQueueItem Granted = Manager ? Manager->NextToken : FTokenQueueItem();
    if (HasActiveToken())
    {
        const AActor* Owner = GetOwner();
        UE_LOG(LogTokenComponent, Warning,
               TEXT("[TokenComponent] %s Already HasToken %s when OnTokenReady called"),
               Owner ? *Owner->GetName() : TEXT("None"), *ActiveToken.TokenName.ToString());
        ReleaseHeldToken(false);
        bGhostToken = false;
    }
    if (!Manager)
    {
        return;
    }
    ActiveToken = FActiveTokenHandle();
    // Compared again because the release above may have run other grants and listeners in between.
    if (PendingRequest.RequestID == Granted.RequestID)
    {
        FActiveTokenData Token;
        Token.TokenID = FGuid::NewGuid();
        Token.TokenName = Granted.TokenName;
        Token.TokenCooldown = Granted.TokenCooldown;
        Token.Requester = Granted.Requester;
        Token.bForcePriority = Granted.bForcePriority;
        Token.TokenPriority = Granted.TokenPriority;
        // This entry is what occupies the slot: GrantQueuedTokens reads ActiveTokens.Num() again
        // after its broadcast. Adding at the end keeps the oldest token at index 0.
        Manager->ActiveTokens.Add(Token);
        ActiveToken.TokenID = Token.TokenID;
        ActiveToken.TokenName = Token.TokenName;
        UTokenManagerSubsystem::OnAnyToken().Broadcast(Granted.Requester.Get(), Token.TokenName, true);
    }
    PendingRequest = FTokenRequestHandle();
}

void UTokenComponent::CancelTokenRequest()
{
    UTokenManagerSubsystem* Manager = GetManager();
    if (Manager && IsRequestingToken())
    {
        const int32 Index = Manager->TokensInQueue.IndexOfByPredicate(
            [this](const FTokenQueueItem& Item) { return Item.RequestID == PendingRequest.RequestID; });
        // A request that was already granted has left the queue, so only the handle is left to
        // clear.
        if (Index != INDEX_NONE)
        {
            Manager->TokensInQueue.RemoveAt(Index);
        }
    }
    PendingRequest = FTokenRequestHandle();
}

void UTokenComponent::ReleaseHeldToken(bool bInGhostToken)
{
    const FActiveTokenHandle Released = ActiveToken;
    // Invalidated before the manager call, so code that runs during the release no longer sees
    // this token as held.
    ActiveToken.TokenID.Invalidate();
    if (UTokenManagerSubsystem* Manager = GetManager())
    {
        Manager->ReleaseToken(Released);
    }
    bGhostToken = bInGhostToken;
}

// Gives up any pending request first, even if the steal then fails. Priorities are not compared
// here; CanStealOldestToken does that.
void UTokenComponent::StealToken(const FRequestTokenParams& Params)
{
    CancelTokenRequest();
    UTokenManagerSubsystem* Manager = GetManager();
    if (!Manager)
    {
        return;
    }
    if (HasActiveToken())
    {
        // A stealer holding the oldest token would take its own: it keeps it as it is. One holding
        // another gives that back first, so no slot is lost.
        if (!Manager->ActiveTokens.IsEmpty() && Manager->ActiveTokens[0].TokenID == ActiveToken.TokenID)
        {
            return;
        }
        ReleaseHeldToken(false);
    }
    ActiveToken = FActiveTokenHandle();
    if (Manager->ActiveTokens.IsEmpty())
    {
        return;
    }
    FActiveTokenData& Victim = Manager->ActiveTokens[0];
    UTokenComponent* VictimComponent = UTokenManagerSubsystem::TokenComponentOf(Victim.Requester.Get());
    if (!VictimComponent || VictimComponent->bPreventSteal)
    {
        return;
    }
    // The entry is rewritten in place and keeps its TokenID and index 0. No slot is freed, no
    // cooldown starts and no queued request is granted.
    Victim.TokenName = Params.TokenName;
    Victim.TokenCooldown =
        Params.bOverrideTokenCooldown ? Params.TokenCooldown : Manager->GetCurrentTokenCooldown();
    Victim.Requester = Params.Requester;
    Victim.bForcePriority = false;
    Victim.TokenPriority = Params.TokenPriority;
    ActiveToken.TokenID = Victim.TokenID;
    ActiveToken.TokenName = Params.TokenName;
    VictimComponent->bHasBeenStolen = true;
    // Both components would otherwise share one TokenID, and a release by the victim would remove
    // the stealer's entry.
    VictimComponent->ActiveToken.TokenID.Invalidate();
}
