// Move requests, request ids, path-following results and AI messages.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Math/Vector.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UBrainComponent;
class UNavigationQueryFilter;

// Names one move request. The two ends of the uint32 range are reserved: 0 for no request and
// 0xFFFFFFFF as a wildcard, so neither can identify a real move.
struct AIMODULE_API FAIRequestID
{
    DECLARE_STRUCT(FAIRequestID)

    FAIRequestID() = default;
    explicit FAIRequestID(uint32 InRequestID) : RequestID(InRequestID) {}

    uint32 RequestID = InvalidRequestID;

    // Tests only against 0, so the wildcard id counts as valid too.
    bool IsValid() const { return RequestID != InvalidRequestID; }
    // The any-request id matches every request.
    bool IsEquivalent(FAIRequestID Other) const
    {
        // The wildcard works from either side and even matches the invalid id. Without it the
        // numbers must be equal: 5 against 5 matches, 5 against 6 does not.
        return RequestID == AnyRequestID || Other.RequestID == AnyRequestID || RequestID == Other.RequestID;
    }
    // Exact comparison, with no wildcard: AnyRequest == id 5 is false, although IsEquivalent
    // answers true for the same pair.
    bool operator==(const FAIRequestID& Other) const { return RequestID == Other.RequestID; }
    uint32 GetID() const { return RequestID; }

    static constexpr uint32 InvalidRequestID = 0;
    static constexpr uint32 AnyRequestID = 0xFFFFFFFFu;
    static const FAIRequestID AnyRequest;
    static const FAIRequestID InvalidRequest;
};

namespace EPathFollowingStatus
{
enum Type : uint8
{
    Idle,
    Waiting,
    Paused,
    Moving,
};
}
using EPathFollowingStatusType = EPathFollowingStatus::Type;
DECLARE_ENUM(EPathFollowingStatusType)

namespace EPathFollowingResult
{
// Success is the zero value here, so zeroed memory would read as a successful move;
// FPathFollowingResult therefore depends on its Invalid default.
enum Type : uint8
{
    Success,
    Blocked,
    OffPath,
    Aborted,
    // Keeps its place in the numbering: Invalid is 5 and would become 4 if this entry were
    // removed, changing the meaning of stored numbers.
    Skipped_DEPRECATED,
    Invalid,
};
}
using EPathFollowingResultType = EPathFollowingResult::Type;
DECLARE_ENUM(EPathFollowingResultType)

namespace EPathFollowingRequestResult
{
// Unlike the result codes above, zero means Failed here.
enum Type : uint8
{
    Failed,
    AlreadyAtGoal,
    RequestSuccessful,
};
}
using EPathFollowingRequestResultType = EPathFollowingRequestResult::Type;
DECLARE_ENUM(EPathFollowingRequestResultType)

// Why a move ended, besides its result code.
namespace FPathFollowingResultFlags
{
using Type = uint16;
// Each reason below has its own bit, so several can be joined with |. Bits 0 to 9 are taken, which
// leaves six free in the uint16.
constexpr Type None = 0;
constexpr Type Success = 1 << 0;
constexpr Type Blocked = 1 << 1;
constexpr Type OffPath = 1 << 2;
constexpr Type UserAbort = 1 << 3;
constexpr Type OwnerFinished = 1 << 4;
constexpr Type InvalidPath = 1 << 5;
constexpr Type MovementStop = 1 << 6;
constexpr Type NewRequest = 1 << 7;
constexpr Type ForcedScript = 1 << 8;
constexpr Type AlreadyAtGoal = 1 << 9;
} // namespace FPathFollowingResultFlags

struct AIMODULE_API FPathFollowingResult
{
    FPathFollowingResult() = default;
    FPathFollowingResult(EPathFollowingResult::Type InCode, FPathFollowingResultFlags::Type InFlags)
        : Code(InCode), Flags(InFlags)
    {
    }

    EPathFollowingResult::Type Code = EPathFollowingResult::Invalid;
    FPathFollowingResultFlags::Type Flags = FPathFollowingResultFlags::None;

    bool IsSuccess() const { return Code == EPathFollowingResult::Success; }
    // Anything but Success counts as failure, so an aborted move answers true both here and in
    // IsInterrupted; test for interruption first where the two need different handling.
    bool IsFailure() const { return Code != EPathFollowingResult::Success; }
    bool IsInterrupted() const { return Code == EPathFollowingResult::Aborted; }
    // True when at least one bit is shared. With Flags = Blocked | NewRequest (2 + 128 = 130),
    // asking for NewRequest gives 130 & 128 = 128, so true. Asking for None is always false.
    bool HasFlag(FPathFollowingResultFlags::Type Flag) const { return (Flags & Flag) != 0; }
    FString ToString() const;
};

struct AIMODULE_API FPathFollowingRequestResult
{
    // Keeps the invalid id until it is filled in, in step with the Failed default of Code.
    FAIRequestID MoveId;
    EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;
};

// Where and how to move.
struct AIMODULE_API FAIMoveRequest
{
    FAIMoveRequest() = default;
    explicit FAIMoveRequest(const FVector& InGoalLocation) : GoalLocation(InGoalLocation), bHasGoal(true) {}
    // A null actor still marks this as an actor request but leaves bHasGoal false, so IsValid
    // answers false instead of the move heading for the zero vector in GoalLocation.
    explicit FAIMoveRequest(AActor* InGoalActor)
        : GoalActor(InGoalActor), bHasGoal(InGoalActor != nullptr), bMoveToActor(true)
    {
    }

    FAIMoveRequest& SetGoalLocation(const FVector& Location);
    FAIMoveRequest& SetGoalActor(AActor* Actor);
    // This setter and those below return the request itself, so calls can be chained in any order;
    // each changes one field only.
    FAIMoveRequest& SetAcceptanceRadius(float Radius)
    {
        AcceptanceRadius = Radius;
        return *this;
    }
    FAIMoveRequest& SetUsePathfinding(bool bPathfinding)
    {
        bUsePathfinding = bPathfinding;
        return *this;
    }
    FAIMoveRequest& SetAllowPartialPath(bool bAllow)
    {
        bAllowPartialPath = bAllow;
        return *this;
    }
    FAIMoveRequest& SetCanStrafe(bool bStrafe)
    {
        bCanStrafe = bStrafe;
        return *this;
    }
    FAIMoveRequest& SetReachTestIncludesAgentRadius(bool bInclude)
    {
        bReachTestIncludesAgentRadius = bInclude;
        return *this;
    }
    FAIMoveRequest& SetReachTestIncludesGoalRadius(bool bInclude)
    {
        bReachTestIncludesGoalRadius = bInclude;
        return *this;
    }
    FAIMoveRequest& SetProjectGoalLocation(bool bProject)
    {
        bProjectGoalOnNavigation = bProject;
        return *this;
    }
    FAIMoveRequest& SetNavigationFilter(TSubclassOf<UNavigationQueryFilter> Filter)
    {
        FilterClass = Filter;
        return *this;
    }

    // A location request stays valid once its goal is set. An actor request can turn invalid
    // later, when the actor is destroyed, so test again just before use.
    bool IsValid() const { return bHasGoal && (!bMoveToActor || GoalActor.IsValid()); }
    bool IsMoveToActorRequest() const { return bMoveToActor; }
    // Null for a location request, and also once the goal actor has been destroyed.
    AActor* GetGoalActor() const { return GoalActor.Get(); }
    FVector GetGoalLocation() const;
    float GetAcceptanceRadius() const { return AcceptanceRadius; }
    bool IsUsingPathfinding() const { return bUsePathfinding; }
    bool IsUsingPartialPath() const { return bAllowPartialPath; }
    bool CanStrafe() const { return bCanStrafe; }
    bool IsReachTestIncludingAgentRadius() const { return bReachTestIncludesAgentRadius; }
    bool IsReachTestIncludingGoalRadius() const { return bReachTestIncludesGoalRadius; }
    bool IsProjectingGoal() const { return bProjectGoalOnNavigation; }
    TSubclassOf<UNavigationQueryFilter> GetNavigationFilter() const { return FilterClass; }

private:
    // Weak, so a stored request does not keep its goal actor alive.
    TWeakObjectPtr<AActor> GoalActor;
    FVector GoalLocation = FVector::ZeroVector;
    float AcceptanceRadius = -1.0f;
    TSubclassOf<UNavigationQueryFilter> FilterClass;
    bool bHasGoal = false;
    bool bMoveToActor = false;
    bool bUsePathfinding = true;
    bool bAllowPartialPath = true;
    // Off by default here, whereas the controller's MoveToLocation and MoveToActor default their
    // bCanStrafe parameter to true.
    bool bCanStrafe = false;
    bool bReachTestIncludesAgentRadius = true;
    bool bReachTestIncludesGoalRadius = true;
    bool bProjectGoalOnNavigation = true;
};

// A message to an AI's brain ("MoveFinished", "RepathFailed", ...).
struct AIMODULE_API FAIMessage
{
    enum EStatus : uint8
    {
        Failure,
        Success,
    };

    FAIMessage() = default;
    FAIMessage(FName InMessage, UObject* InSender, FAIRequestID InRequestID, bool bSuccess)
        : MessageName(InMessage), Sender(InSender), RequestID(InRequestID),
          Status(bSuccess ? Success : Failure)
    {
    }

    FName MessageName;
    // Weak, so a message that outlives its sender reads null here, not a dangling pointer.
    TWeakObjectPtr<UObject> Sender;
    FAIRequestID RequestID;
    // A default-built message reports success; set this explicitly when filling in the fields by
    // hand to report a failure.
    EStatus Status = Success;

    // Hands the message to the brain of Controller (an AI controller), if it has one.
    static void Send(class AController* Controller, const FAIMessage& Message);
    static void Send(UBrainComponent* BrainComp, const FAIMessage& Message);
};
