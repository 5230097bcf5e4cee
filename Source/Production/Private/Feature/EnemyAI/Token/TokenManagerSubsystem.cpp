/*
 * Shares a limited number of tokens among requesters and decides who gets the next one. Requests
 * wait in TokensInQueue; GrantQueuedTokens scores them, copies the winner to NextToken and
 * broadcasts its ID, and the matching UTokenComponent adds itself to ActiveTokens. A released
 * token with a cooldown becomes an entry in InCooldownTokens, which still counts against
 * CurrentTokenAmount until Tick runs it down. Grants happen from Tick and straight from
 * ReleaseToken, so a broadcast can lead back into GrantQueuedTokens, and code around it copies
 * what it needs beforehand.
 */
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/EnemyAI/Token/TokenInterface.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "GameplayTagContainer.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

namespace
{
// Blueprints can read properties with these flags but not write them. FRequestTokenParams uses
// editable flags instead, since its fields are meant to be filled in by the requester.
constexpr EPropertyFlags VisibleFlags = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
constexpr const TCHAR* RangedTypeTag = TEXT("Character.Type.Ranged");
// Below this, the attack and critical ranges count as equal.
constexpr float RangeEpsilon = 0.0001f;
// The distance term of a ranged enemy: its distance from its ring over a quarter of the ring.
constexpr float RingToleranceShare = 0.25f;
// Keeps the divisor in DistanceTerm above zero when the ring radius is 0.
constexpr float MinRingTolerance = 1.0f;

} // namespace

IMPLEMENT_ENUM(ETokenPriority, "/Script/Production")
{
    Enum.Value(ETokenPriority::Highest, "Highest");
    Enum.Value(ETokenPriority::High, "High");
    Enum.Value(ETokenPriority::Medium, "Medium");
    Enum.Value(ETokenPriority::Low, "Low");
    Enum.Value(ETokenPriority::Lowest, "Lowest");
}

// Maps the priority to a share of TokenPriorityWeight in steps of a quarter. With a weight of 2,
// High adds 1.5 and Lowest adds nothing.
float GetTokenPriorityFactor(ETokenPriority Priority)
{
    switch (Priority)
    {
    case ETokenPriority::Highest:
        return 1.0f;
    case ETokenPriority::High:
        return 0.75f;
    case ETokenPriority::Medium:
        return 0.5f;
    case ETokenPriority::Low:
        return 0.25f;
    case ETokenPriority::Lowest:
        return 0.0f;
    }
    // Reached only by a value outside the enum, which then counts like Lowest.
    return 0.0f;
}

FString GetTokenPriorityDisplayText(ETokenPriority Priority)
{
    return StaticEnum<ETokenPriority>()->GetDisplayNameTextByValue(static_cast<int64>(Priority)).ToString();
}

// A waiting request. TokenTimeoutTime is counted down in place by Tick, and RequestTime feeds the
// idle part of the score.
IMPLEMENT_STRUCT(FTokenQueueItem, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RequestID, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenName, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenCooldown, VisibleFlags);
    REFLECT_PROPERTY(Struct, bTokenTimeout, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenTimeoutTime, VisibleFlags);
    REFLECT_PROPERTY(Struct, bForcePriority, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenPriority, VisibleFlags);
    REFLECT_PROPERTY(Struct, bCanTakeInCooldownToken, VisibleFlags);
    REFLECT_PROPERTY(Struct, Requester, VisibleFlags);
    REFLECT_PROPERTY(Struct, RequestTime, VisibleFlags);
}

// One occupied slot. The requester and priority are kept so that CanStealOldestToken can score the
// holder again later.
IMPLEMENT_STRUCT(FActiveTokenData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TokenID, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenName, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenCooldown, VisibleFlags);
    REFLECT_PROPERTY(Struct, Requester, VisibleFlags);
    REFLECT_PROPERTY(Struct, bForcePriority, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenPriority, VisibleFlags);
}

// The holder's link to its FActiveTokenData entry, matched by TokenID. ReleaseToken ignores a
// handle with an invalid ID.
IMPLEMENT_STRUCT(FActiveTokenHandle, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TokenID, VisibleFlags);
    REFLECT_PROPERTY(Struct, TokenName, VisibleFlags);
}

IMPLEMENT_STRUCT(FTokenRequestHandle, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RequestID, VisibleFlags);
}

// A cooling slot carries only its remaining time, because slots are interchangeable and not tied
// to a former holder.
IMPLEMENT_STRUCT(FInCooldownTokenData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RemainingTokenCooldown, VisibleFlags);
}

IMPLEMENT_STRUCT(FRequestTokenParams, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TokenName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bForcePriority, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TokenPriority, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bTokenTimeout, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideTokenCooldown, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TokenCooldown, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bOverrideTokenTimeoutTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, TokenTimeoutTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bCanTakeInCooldownToken, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Requester, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UTokenManagerSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ActiveTokens, VisibleFlags);
    REFLECT_PROPERTY(Class, TokensInQueue, VisibleFlags);
    REFLECT_PROPERTY(Class, NextToken, VisibleFlags);
    REFLECT_PROPERTY(Class, OnTokenReadyDelegate, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, ClearAllPendingRequests, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetActiveTokens, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetCoolDownTokens, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTokensInQueue, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTokenCoolDown, {"TargetToken"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTokenPriority, {"TokenQueueItem"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasActiveTokens, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasTokensInQueue, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ReleaseAllTokens, {"bKeepGhostToken"}, FUNC_BlueprintCallable);
}

UTokenManagerSubsystem* UTokenManagerSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    // Before the engine object exists, the context object is asked for its world directly.
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<UTokenManagerSubsystem>(World);
}

// The world settings flag can leave this subsystem out of a world, so callers of Get() must handle
// null.
bool UTokenManagerSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableTokenManager);
}

void UTokenManagerSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    LoadSettings(UConfigGame::Get());
}

void UTokenManagerSubsystem::LoadSettings(const UConfigGame* Config)
{
    // Fallbacks for a missing config. The weights and the range and difficulty settings have none
    // here and keep the values they already had.
    DefaultTokenAmount = 1;
    DefaultTokenCooldown = 1.0f;
    DefaultTokenTimeoutTime = 1;
    if (Config)
    {
        DefaultTokenAmount = Config->GetDefaultTokenAmount();
        DefaultTokenCooldown = Config->GetDefaultTokenCooldown();
        // Whole seconds, toward zero (1.5 becomes 1).
        DefaultTokenTimeoutTime = static_cast<int32>(Config->GetDefaultTokenTimeoutTime());
        TokenDistanceWeight = Config->GetTokenDistanceWeight();
        TokenInCameraWeight = Config->GetTokenInCameraWeight();
        TokenPriorityWeight = Config->GetTokenPriorityWeight();
        TokenIdleTimeWeight = Config->GetTokenIdleTimeWeight();
        TokenInPositionWeight = Config->GetTokenInPositionWeight();
        TokenRangeSetting = Config->GetTokenRangeSetting();
        DynamicDifficultySetting = Config->DynamicDifficultySetting;
    }
    // The current values are separate copies, so changing them leaves the defaults intact.
    CurrentTokenAmount = DefaultTokenAmount;
    CurrentTokenCooldown = DefaultTokenCooldown;
    CurrentTokenTimeoutTime = DefaultTokenTimeoutTime;
}

ACharacter* UTokenManagerSubsystem::FindPlayer(const UObject* WorldContextObject)
{
    ACharacter* Player =
        WorldContextObject ? UGameplayStatics::GetPlayerCharacter(WorldContextObject, 0) : nullptr;
    // A player character that does not implement IDamageableInterface counts as no player, which
    // makes ordinary requests score 0.
    return Cast<IDamageableInterface>(Player) ? Player : nullptr;
}

FOnAnyAttackToken& UTokenManagerSubsystem::OnAnyToken()
{
    // One event for the whole process, shared by all worlds and managers; it outlives each of
    // them, so listeners must unbind themselves.
    static FOnAnyAttackToken Event;
    return Event;
}

UTokenComponent* UTokenManagerSubsystem::TokenComponentOf(const AActor* Pawn)
{
    const ITokenInterface* Token = Cast<ITokenInterface>(Pawn);
    return Token ? Token->GetTokenComponent() : nullptr;
}

bool UTokenManagerSubsystem::IsTickable() const
{
    // Held tokens need no ticking; only cooldowns and queued requests change with time.
    if (InCooldownTokens.IsEmpty() && TokensInQueue.IsEmpty())
    {
        return false;
    }
    const IDamageableInterface* Player = Cast<IDamageableInterface>(FindPlayer(this));
    // A dead player pauses cooldowns and request timeouts. A missing player does not.
    return !(Player && Player->IsDeadInterface());
}

void UTokenManagerSubsystem::Tick(float DeltaTime)
{
    // Runs backwards so that RemoveAt does not shift an entry that is still to be visited.
    for (int32 Index = InCooldownTokens.Num() - 1; Index >= 0; --Index)
    {
        InCooldownTokens[Index].RemainingTokenCooldown -= DeltaTime;
        if (InCooldownTokens[Index].RemainingTokenCooldown <= 0.0f)
        {
            InCooldownTokens.RemoveAt(Index);
        }
    }
    // Granting comes before the timeouts, so a request with less than one tick left can still win
    // a slot freed just above.
    GrantQueuedTokens();
    for (int32 Index = TokensInQueue.Num() - 1; Index >= 0; --Index)
    {
        if (!TokensInQueue.IsValidIndex(Index) || !TokensInQueue[Index].bTokenTimeout)
        {
            continue;
        }
        TokensInQueue[Index].TokenTimeoutTime -= DeltaTime;
        if (TokensInQueue[Index].TokenTimeoutTime <= 0.0f)
        {
            DropTimedOutRequest(Index);
        }
    }
    if (!TokensInQueue.IsEmpty() && ActiveTokens.Num() < CurrentTokenAmount)
    {
        GrantQueuedTokens();
    }
}

void UTokenManagerSubsystem::DropTimedOutRequest(int32 Index)
{
    const FTokenQueueItem Dropped = TokensInQueue[Index];
    TokensInQueue.RemoveAt(Index);
    // The requester would otherwise keep waiting on a request that is gone.
    UTokenComponent* Component = TokenComponentOf(Dropped.Requester.Get());
    // The ID is checked because the requester may by now be waiting on a different request, which
    // must stay.
    if (Component && Component->PendingRequest.RequestID == Dropped.RequestID)
    {
        Component->PendingRequest = FTokenRequestHandle();
    }
}

// Hands out slots until none is free or no request qualifies. Both counts are read anew on each
// pass, because the broadcast changes them. A request that nobody claims has still left the queue,
// so the loop can't stall on it.
void UTokenManagerSubsystem::GrantQueuedTokens()
{
    while (!TokensInQueue.IsEmpty())
    {
        if (ActiveTokens.Num() >= CurrentTokenAmount)
        {
            return;
        }
        // OnlyCooldownTakers: every free slot is still cooling down.
        const int32 Busy = ActiveTokens.Num() + InCooldownTokens.Num();
        // With 2 tokens, one active and one cooling, Busy is 2: a slot is open, but only to a
        // request that may take a cooling one. With one active and none cooling, Busy is 1 and any
        // request may compete.
        const bool bOnlyCooldownTakers = Busy >= CurrentTokenAmount;
        int32 Index = SelectNextQueuedRequest(true, bOnlyCooldownTakers);
        const bool bFallback = Index == INDEX_NONE;
        if (bFallback)
        {
            // At most one fallback grant per frame, so a crowd that is still moving into place
            // doesn't take all free slots at once.
            if (LastFallbackGrantFrame == GFrameCounter)
            {
                return;
            }
            Index = SelectFallbackRequest(bOnlyCooldownTakers);
            if (Index == INDEX_NONE)
            {
                return;
            }
        }
        if (bOnlyCooldownTakers)
        {
            if (!TokensInQueue[Index].bCanTakeInCooldownToken || InCooldownTokens.IsEmpty())
            {
                return;
            }
            // The taker uses up the cooling slot. If it stayed, the same slot would count twice,
            // once as active and once as cooling.
            InCooldownTokens.RemoveAt(0);
        }
        if (bFallback)
        {
            // Stored before the broadcast, because a listener may release a token and re-enter
            // this method within the same frame.
            LastFallbackGrantFrame = GFrameCounter;
        }
        NextToken = TokensInQueue[Index];
        TokensInQueue.RemoveAt(Index);
        // Copied because a nested grant during the broadcast overwrites NextToken.
        const FGuid RequestID = NextToken.RequestID;
        OnTokenReadyDelegate.Broadcast(RequestID);
        if (bFallback)
        {
            return;
        }
    }
}

int32 UTokenManagerSubsystem::SelectNextQueuedRequest(bool bApplyCrowdFilter, bool bOnlyCooldownTakers) const
{
    int32 Best = INDEX_NONE;
    float BestScore = 0.0f;
    for (int32 Index = 0; Index < TokensInQueue.Num(); ++Index)
    {
        const FTokenQueueItem& Item = TokensInQueue[Index];
        // Forced requests skip the crowd filter but not the cooldown filter below.
        if (bApplyCrowdFilter && !Item.bForcePriority)
        {
            // An enemy the crowd ring manages waits until it stands in its position.
            const ITokenInterface* Requester = Cast<ITokenInterface>(Item.Requester.Get());
            if (Requester && Requester->IsCrowdSeated() && !Requester->IsInCrowdPosition())
            {
                continue;
            }
        }
        if (bOnlyCooldownTakers && !Item.bCanTakeInCooldownToken)
        {
            continue;
        }
        const float Score = GetTokenPriority(Item);
        // The strict comparison gives ties to the request nearest the front of the queue. The
        // INDEX_NONE test lets a first candidate win even with a score of 0 or less.
        if (Best == INDEX_NONE || Score > BestScore)
        {
            Best = Index;
            BestScore = Score;
        }
    }
    return Best;
}

// Drops the crowd filter but keeps the cooldown limit. It finds something only when that filter
// alone held back the remaining candidates.
int32 UTokenManagerSubsystem::SelectFallbackRequest(bool bOnlyCooldownTakers) const
{
    return SelectNextQueuedRequest(false, bOnlyCooldownTakers);
}

// Returns 0 for the best distance and 1 for the worst; GetTokenPriority inverts it before
// weighting.
float UTokenManagerSubsystem::DistanceTerm(const APawn& Requester, float Distance, float AttackRange,
                                           float CriticalRange) const
{
    const ACharacterBase* Character = Cast<ACharacterBase>(&Requester);
    const UConfigGame* Config = UConfigGame::Get();
    // The false argument makes an unregistered tag come back invalid instead of raising an error;
    // the general formula below then applies.
    const FGameplayTag Ranged = FGameplayTag::RequestGameplayTag(FName(RangedTypeTag), false);
    if (Character && Config && Ranged.IsValid() && Character->CharacterTypes.HasTag(Ranged))
    {
        const float Ring = Config->GetCrowdPositioningSetting().GetRingRadius(Character->CharacterTypes);
        // With a ring of 800 the tolerance is 200, so a distance of 700 or 900 gives 0.5, and 600
        // or less or 1000 or more gives 1.
        const float Tolerance = FMath::Max(RingToleranceShare * Ring, MinRingTolerance);
        return FMath::Clamp(FMath::Abs(Distance - Ring) / Tolerance, 0.0f, 1.0f);
    }
    if (AttackRange - CriticalRange > RangeEpsilon)
    {
        // With a critical range of 200 and an attack range of 1000, a distance of 600 gives 400 /
        // 800 = 0.5. Anything within 200 gives 0.
        return (FMath::Clamp(Distance, CriticalRange, AttackRange) - CriticalRange) /
               (AttackRange - CriticalRange);
    }
    // Ranges that are equal or reversed leave nothing to divide by, so distance does not lower the
    // score.
    return 0.0f;
}

// Adds up weighted terms for distance, camera view, priority, crowd position and waiting time.
// Forced requests skip the sum and all get the same fixed score.
float UTokenManagerSubsystem::GetTokenPriority(const FTokenQueueItem& Item) const
{
    if (Item.bForcePriority)
    {
        return ForcedPriorityScore;
    }
    const APawn* Requester = Item.Requester.Get();
    const ACharacter* Player = FindPlayer(Requester);
    const ITokenInterface* Token = Cast<ITokenInterface>(Requester);
    if (!Requester || !Player || !Token)
    {
        return 0.0f;
    }
    const FVector Location = Token->GetTokenLocation();
    const float Distance = float(FVector::Dist(FGameCoreLibrary::ActorLocation(Player), Location));
    float Score = (1.0f - DistanceTerm(*Requester, Distance, Token->GetAttackRange(),
                                       Token->GetCriticalAttackRange())) *
                  TokenDistanceWeight;
    FVector2D ScreenPosition;
    if (FGameCoreLibrary::IsInCameraView(Requester, Location, FGameCoreLibrary::GetViewportSize(Requester),
                                         ScreenPosition))
    {
        Score += TokenInCameraWeight;
    }
    Score += TokenPriorityWeight * GetTokenPriorityFactor(Item.TokenPriority);
    if (Token->IsInCrowdPosition())
    {
        // Being in the crowd position earns half the weight, and being at the combat spot as well
        // earns all of it.
        Score += TokenInPositionWeight * (Token->IsAtCombatSpot() ? 1.0f : 0.5f);
    }
    const UWorld* World = Requester->GetWorld();
    const double Now = World ? World->GetTimeSeconds() : 0.0;
    const double MaxIdleTime = Token->GetMaxIdleTime();
    // No patience (or none given) counts as having waited long enough.
    const double Idle =
        MaxIdleTime > 0.0 ? FMath::Clamp((Now - double(Item.RequestTime)) / MaxIdleTime, 0.0, 1.0) : 1.0;
    Score += TokenIdleTimeWeight * float(Idle);
    return Score;
}

// Turns an active entry into a cooling slot, or frees it at once if its cooldown is 0 or less,
// then offers the room to the queue. An unknown ID is ignored, so releasing the same token twice
// adds no second cooldown.
void UTokenManagerSubsystem::ReleaseToken(const FActiveTokenHandle& Handle)
{
    if (!Handle.TokenID.IsValid())
    {
        return;
    }
    const int32 Index = ActiveTokens.IndexOfByPredicate([&Handle](const FActiveTokenData& Token)
                                                        { return Token.TokenID == Handle.TokenID; });
    if (Index == INDEX_NONE)
    {
        return;
    }
    float Cooldown = ActiveTokens[Index].TokenCooldown;
    if (Cooldown > 0.0f)
    {
        const ACharacterBase* Player = Cast<ACharacterBase>(FindPlayer(this));
        if (DynamicDifficultySetting.bEnabled && Player)
        {
            // The minimum applies after scaling: a cooldown of 2 with multiplier 0.5 and minimum
            // 1.5 becomes 1.5, not 1. A token without a cooldown never gets here and is not raised
            // to the minimum.
            Cooldown = FMath::Max(
                DynamicDifficultySetting.MinTokenCooldown,
                DynamicDifficultySetting.GetCooldownMultiplier(Player->GetHitPointPercentage()) * Cooldown);
        }
        FInCooldownTokenData Slot;
        Slot.RemainingTokenCooldown = Cooldown;
        InCooldownTokens.Add(Slot);
    }
    // Copied because the entry is removed before its data is broadcast. Removal must also precede
    // the grant, or the slot would still count as active.
    const FActiveTokenData Released = ActiveTokens[Index];
    ActiveTokens.RemoveAt(Index);
    // Sent before the grant, so listeners hear of this release ahead of the next holder's token.
    OnAnyToken().Broadcast(Released.Requester.Get(), Released.TokenName, false);
    GrantQueuedTokens();
}

void UTokenManagerSubsystem::ReleaseAllTokens(bool bKeepGhostToken)
{
    // Releases grant queued requests at once; the tokens they add are not released here.
    TArray<TWeakObjectPtr<APawn>> Holders;
    // The holders are collected first because each release removes from ActiveTokens and may
    // append to it.
    for (const FActiveTokenData& Token : ActiveTokens)
    {
        Holders.Add(Token.Requester);
    }
    for (int32 Index = Holders.Num() - 1; Index >= 0; --Index)
    {
        // Goes through the component so that its own handle and ghost flag change together with
        // the manager's list. Holders that no longer exist are skipped.
        if (UTokenComponent* Component = TokenComponentOf(Holders[Index].Get()))
        {
            Component->ReleaseHeldToken(bKeepGhostToken);
        }
    }
}

void UTokenManagerSubsystem::ClearAllPendingRequests()
{
    // Copied for the same reason as in ReleaseAllTokens: CancelTokenRequest removes from
    // TokensInQueue.
    TArray<TWeakObjectPtr<APawn>> Requesters;
    for (const FTokenQueueItem& Item : TokensInQueue)
    {
        Requesters.Add(Item.Requester);
    }
    for (int32 Index = Requesters.Num() - 1; Index >= 0; --Index)
    {
        if (UTokenComponent* Component = TokenComponentOf(Requesters[Index].Get()))
        {
            Component->CancelTokenRequest();
        }
    }
}

// Compares the stealer's score with that of the oldest holder, the only one that can be robbed. It
// changes nothing; StealToken does the transfer and checks bPreventSteal again, but not the
// scores.
bool UTokenManagerSubsystem::CanStealOldestToken(APawn* Stealer, bool bForcePriority,
                                                 ETokenPriority TokenPriority) const
{
    if (ActiveTokens.IsEmpty())
    {
        return false;
    }
    const FActiveTokenData& Oldest = ActiveTokens[0];
    const UTokenComponent* VictimComponent = TokenComponentOf(Oldest.Requester.Get());
    if (!VictimComponent || VictimComponent->bPreventSteal)
    {
        return false;
    }
    // Both sides score as requests made at world time 0.
    FTokenQueueItem Attempt;
    Attempt.Requester = Stealer;
    Attempt.bForcePriority = bForcePriority;
    Attempt.TokenPriority = TokenPriority;
    FTokenQueueItem Victim;
    Victim.Requester = Oldest.Requester;
    Victim.bForcePriority = Oldest.bForcePriority;
    Victim.TokenPriority = Oldest.TokenPriority;
    // A tie goes to the stealer, so a forced attempt succeeds even against a forced holder.
    return GetTokenPriority(Attempt) >= GetTokenPriority(Victim);
}
