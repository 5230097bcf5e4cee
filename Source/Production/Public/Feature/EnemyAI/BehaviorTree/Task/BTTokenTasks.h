// The attack-token tasks: queue a request (or steal the oldest token), give the enemy's token back,
// give every token back, give the token back early keeping a ghost. None keeps run state, so none
// is instanced; each returns at once (the request task never waits for its grant: trees wait with
// the token decorators).
//
// Rules a caller must know:
// - The enemy's token component is found through the pawn's token interface; without pawn,
//   interface or component a task returns Failed.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTTaskNodeBase.h"
#include "Feature/EnemyAI/Token/TokenTypes.h"

class PRODUCTION_API UBTTRequestToken : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTRequestToken, UBTTaskNodeBase)
public:
    UBTTRequestToken();

    FName TokenName;
    bool bOverrideTokenCooldown = false;
    float TokenCooldown = 1.0f;
    bool bTokenTimeout = false;
    bool bOverrideTokenTimeoutTime = false;
    float TokenTimeoutTime = 1.0f;
    bool bForcePriority = false;
    ETokenPriority TokenPriority = ETokenPriority::Lowest;
    bool bCanTakeInCooldownToken = false;
    // A request already pending is replaced; without this the task fails while one is pending.
    bool bCancelPendingRequest = false;
    // Takes the oldest active token instead when the enemy scores at least as high as its holder.
    bool bStealToken = false;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

class PRODUCTION_API UBTTClearTokenAndRequest : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTClearTokenAndRequest, UBTTaskNodeBase)
public:
    UBTTClearTokenAndRequest();

    bool bClearGhostToken = true;
    bool bCancelPendingRequest = true;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

// Every holder gives its token back (each release may grant queued requests at once), then the
// remaining requests are cancelled.
class PRODUCTION_API UBTTClearAllTokenAndRequest : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTClearAllTokenAndRequest, UBTTaskNodeBase)
public:
    UBTTClearAllTokenAndRequest();

    bool bClearGhostToken = true;
    bool bCancelPendingRequest = true;

    FString GetStaticDescription() const override;

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};

// Frees the slot (with cooldown) while the tree keeps acting as a holder (ghost token).
class PRODUCTION_API UBTTReleaseTokenEarly : public UBTTaskNodeBase
{
    DECLARE_CLASS(UBTTReleaseTokenEarly, UBTTaskNodeBase)
public:
    UBTTReleaseTokenEarly();

protected:
    EBTNodeResult::Type ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                      AAIController* OwnerController, APawn* ControlledPawn) override;
};
