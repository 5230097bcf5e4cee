// UTokenManagerSubsystem: the attack tokens of one world, which limit how many enemies attack the
// player at once. It holds the queue of requests, the active tokens, the slots cooling down after
// a release, and the current token amount and cooldown. Free slots go to the best-scored request,
// one at a time, by broadcasting the request's identifier; the requester's token component turns
// the broadcast into an active token.
//
// Rules a caller must know:
// - Reach it with Get(WorldContextObject); it is null in worlds whose AGameWorldSettings switch it
//   off, and every user then does nothing.
// - A grant never takes a token away: lowering the amount below the active tokens only stops new
//   grants until enough are released.
// - Broadcasts run the components' handlers inside GrantQueuedTokens; a handler may call back in
//   (release, request), and the queue is consistent before each broadcast.
// - The player is player character 0 of the world when it is a damageable character; while it is
//   dead the manager does not tick (cooldowns and time-outs stand still).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/Token/TokenTypes.h"
#include "Feature/GameCore/Types/ConfigGameTypes.h"
#include "Subsystems/WorldSubsystem.h"

class AActor;
class ACharacter;
class APawn;
class UConfigGame;
class UTokenComponent;

// A token granted (bGranted) or given back, with its holder (null when gone) and its name.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnAnyAttackToken, APawn* /*Holder*/, FName /*TokenName*/,
                                       bool /*bGranted*/);

class PRODUCTION_API UTokenManagerSubsystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UTokenManagerSubsystem, UTickableWorldSubsystem)
public:
    // The manager of the object's world, or null.
    static UTokenManagerSubsystem* Get(const UObject* WorldContextObject);

    bool ShouldCreateSubsystem(UObject* Outer) const override;
    void Initialize(FSubsystemCollectionBase& Collection) override;
    bool IsTickable() const override;
    void Tick(float DeltaTime) override;

    // Takes the defaults, then (with a configuration) its amounts, weights and ranges (the time-out
    // truncated to whole seconds), and makes them the current values.
    void LoadSettings(const UConfigGame* Config);

    // ---- Content-callable -----------------------------------------------------------------------
    // Cancels, from last to first, the pending request of every queued requester still alive
    // with a token component; requests of vanished requesters wait for their time-out.
    void ClearAllPendingRequests();
    TArray<FActiveTokenData> GetActiveTokens() const { return ActiveTokens; }
    TArray<FInCooldownTokenData> GetCoolDownTokens() const { return InCooldownTokens; }
    TArray<FTokenQueueItem> GetTokensInQueue() const { return TokensInQueue; }
    float GetTokenCoolDown(const FInCooldownTokenData& TargetToken) const
    {
        return TargetToken.RemainingTokenCooldown;
    }
    // The request's score: 10 when forced; else distance, camera, priority, crowd position and
    // waiting time by their weights (0 without player, requester or token interface).
    float GetTokenPriority(const FTokenQueueItem& TokenQueueItem) const;
    bool HasActiveTokens() const { return !ActiveTokens.IsEmpty(); }
    bool HasTokensInQueue() const { return !TokensInQueue.IsEmpty(); }
    // Every holder still alive with a token component, from last to first, gives its token back
    // and gets the ghost flag bKeepGhostToken; tokens of vanished holders stay active.
    void ReleaseAllTokens(bool bKeepGhostToken);

    // ---- Granting and releasing -----------------------------------------------------------------
    // Hands free slots to queued requests while there are any (at most one fallback grant, one
    // that ignores the crowd filter, per engine frame).
    void GrantQueuedTokens();
    // The index of the best request that passes the filters, or -1; ties keep the earlier one.
    int32 SelectNextQueuedRequest(bool bApplyCrowdFilter, bool bOnlyCooldownTakers) const;
    // Ends the active token with the handle's TokenID (names are not compared): its slot cools down
    // (scaled by dynamic difficulty, never below its minimum; a cooldown of 0 frees it at once),
    // then queued requests are granted. A zero or unknown TokenID changes nothing.
    void ReleaseToken(const FActiveTokenHandle& Handle);
    // Whether Stealer, scored as a request of that priority made at time 0, may take the oldest
    // active token: its holder is alive with an unprotected token component and scores no more.
    // False when no token is active.
    bool CanStealOldestToken(APawn* Stealer, bool bForcePriority, ETokenPriority TokenPriority) const;

    // ---- Amount and cooldown (rooms, the arena, combo commands) ---------------------------------
    void SetTokenAmount(int32 Amount) { CurrentTokenAmount = Amount; }
    void SetTokenCooldown(float Cooldown) { CurrentTokenCooldown = Cooldown; }
    void ResetTokenAmount() { CurrentTokenAmount = DefaultTokenAmount; }
    void ResetTokenCooldown() { CurrentTokenCooldown = DefaultTokenCooldown; }
    int32 GetCurrentTokenAmount() const { return CurrentTokenAmount; }
    float GetCurrentTokenCooldown() const { return CurrentTokenCooldown; }
    int32 GetCurrentTokenTimeoutTime() const { return CurrentTokenTimeoutTime; }
    const FTokenRangeSetting& GetTokenRangeSetting() const { return TokenRangeSetting; }

    // The player the tokens are about: the world's player character 0 when it is a damageable
    // character; null otherwise.
    static ACharacter* FindPlayer(const UObject* WorldContextObject);
    // Told of every token granted and every token given back, in every world (the event log).
    static FOnAnyAttackToken& OnAnyToken();
    // The token component of a pawn through its token interface, or null.
    static UTokenComponent* TokenComponentOf(const AActor* Pawn);

    // ---- State ----------------------------------------------------------------------------------
    // In grant order.
    TArray<FActiveTokenData> ActiveTokens;
    // In request order.
    TArray<FTokenQueueItem> TokensInQueue;
    // The request granted last.
    FTokenQueueItem NextToken;
    FOnTokenReady OnTokenReadyDelegate;

    // Slots cooling down, oldest first.
    TArray<FInCooldownTokenData> InCooldownTokens;
    int32 DefaultTokenAmount = 1;
    float DefaultTokenCooldown = 1.0f;
    // Whole seconds.
    int32 DefaultTokenTimeoutTime = 1;
    int32 CurrentTokenAmount = 1;
    float CurrentTokenCooldown = 1.0f;
    int32 CurrentTokenTimeoutTime = 1;
    float TokenDistanceWeight = 0.4f;
    float TokenInCameraWeight = 0.25f;
    float TokenPriorityWeight = 0.2f;
    float TokenIdleTimeWeight = 0.15f;
    float TokenInPositionWeight = 0.65f;
    FTokenRangeSetting TokenRangeSetting;
    FDynamicDifficultySetting DynamicDifficultySetting;
    // The score of every forced request.
    float ForcedPriorityScore = 10.0f;
    // The engine frame of the last fallback grant (none yet: the largest frame number).
    uint64 LastFallbackGrantFrame = ~uint64(0);

private:
    // The index among all queued requests (cooldown takers only when asked) with the best score.
    int32 SelectFallbackRequest(bool bOnlyCooldownTakers) const;
    // The distance term of the score: 0 at the best distance, 1 at the worst.
    float DistanceTerm(const APawn& Requester, float Distance, float AttackRange, float CriticalRange) const;
    // Drops a request whose time ran out, and the requester's handle when it still names it.
    void DropTimedOutRequest(int32 Index);
};
