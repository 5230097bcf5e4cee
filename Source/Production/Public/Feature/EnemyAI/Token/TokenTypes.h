// The records of the attack tokens: a queued request, a held token, the handles the requester and
// the holder keep, a slot cooling down, and what the request task hands over.
//
// Rules a caller must know:
// - Requests and tokens are identified by fresh GUIDs compared on all four words; the all-zero
//   GUID means none.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class APawn;

enum class ETokenPriority : uint8
{
    Highest = 0,
    High = 1,
    Medium = 2,
    Low = 3,
    Lowest = 4,
};
DECLARE_ENUM(ETokenPriority)

// The share of the priority weight a request of this priority scores: 1, 0.75, 0.5, 0.25, 0.
PRODUCTION_API float GetTokenPriorityFactor(ETokenPriority Priority);
// The priority's display text ("Highest" ... "Lowest").
PRODUCTION_API FString GetTokenPriorityDisplayText(ETokenPriority Priority);

// One queued request.
struct PRODUCTION_API FTokenQueueItem
{
    DECLARE_STRUCT(FTokenQueueItem)

    FGuid RequestID;
    FName TokenName;
    // The cooldown the slot gets when the granted token is released.
    float TokenCooldown = 0.0f;
    bool bTokenTimeout = false;
    // Seconds left before the request expires (counts down while bTokenTimeout is set).
    float TokenTimeoutTime = 0.0f;
    bool bForcePriority = false;
    ETokenPriority TokenPriority = ETokenPriority::Highest;
    bool bCanTakeInCooldownToken = false;
    TWeakObjectPtr<APawn> Requester;
    // World game time when the request was queued.
    float RequestTime = 0.0f;
};

// One held token.
struct PRODUCTION_API FActiveTokenData
{
    DECLARE_STRUCT(FActiveTokenData)

    FGuid TokenID;
    FName TokenName;
    float TokenCooldown = 0.0f;
    TWeakObjectPtr<APawn> Requester;
    bool bForcePriority = false;
    ETokenPriority TokenPriority = ETokenPriority::Highest;
};

// What a holder keeps of its token.
struct PRODUCTION_API FActiveTokenHandle
{
    DECLARE_STRUCT(FActiveTokenHandle)

    FGuid TokenID;
    FName TokenName;
};

// What a requester keeps of its queued request.
struct PRODUCTION_API FTokenRequestHandle
{
    DECLARE_STRUCT(FTokenRequestHandle)

    FGuid RequestID;
};

// One slot cooling down after its token was released.
struct PRODUCTION_API FInCooldownTokenData
{
    DECLARE_STRUCT(FInCooldownTokenData)

    float RemainingTokenCooldown = 0.0f;
};

// A request as the request task hands it over.
struct PRODUCTION_API FRequestTokenParams
{
    DECLARE_STRUCT(FRequestTokenParams)

    FName TokenName;
    bool bForcePriority = false;
    ETokenPriority TokenPriority = ETokenPriority::Lowest;
    bool bTokenTimeout = false;
    bool bOverrideTokenCooldown = false;
    float TokenCooldown = 1.0f;
    bool bOverrideTokenTimeoutTime = false;
    float TokenTimeoutTime = 1.0f;
    bool bCanTakeInCooldownToken = false;
    TWeakObjectPtr<APawn> Requester;
};

// The manager's grant: the identifier of the request that may take its token now.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTokenReady, FGuid, RequestID);
