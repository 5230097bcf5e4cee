/*
 * Registers the shared AI types for reflection and holds the small logic behind move goals, path
 * results and messages. A move request keeps either a fixed location or an actor as its goal, and
 * a message reaches a brain component directly or through its AI controller.
 */
#include "AITypes.h"

#include "AIController.h"
#include "BrainComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

const FAIRequestID FAIRequestID::AnyRequest(FAIRequestID::AnyRequestID);
const FAIRequestID FAIRequestID::InvalidRequest(FAIRequestID::InvalidRequestID);

IMPLEMENT_STRUCT(FAIRequestID, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, RequestID);
}

IMPLEMENT_ENUM(EPathFollowingStatusType, "/Script/AIModule")
{
    Enum.Value(EPathFollowingStatus::Idle, "Idle");
    Enum.Value(EPathFollowingStatus::Waiting, "Waiting");
    Enum.Value(EPathFollowingStatus::Paused, "Paused");
    Enum.Value(EPathFollowingStatus::Moving, "Moving");
}

IMPLEMENT_ENUM(EPathFollowingResultType, "/Script/AIModule")
{
    Enum.Value(EPathFollowingResult::Success, "Success");
    Enum.Value(EPathFollowingResult::Blocked, "Blocked");
    Enum.Value(EPathFollowingResult::OffPath, "OffPath");
    Enum.Value(EPathFollowingResult::Aborted, "Aborted");
    Enum.Value(EPathFollowingResult::Skipped_DEPRECATED, "Skipped_DEPRECATED");
    Enum.Value(EPathFollowingResult::Invalid, "Invalid");
}

IMPLEMENT_ENUM(EPathFollowingRequestResultType, "/Script/AIModule")
{
    Enum.Value(EPathFollowingRequestResult::Failed, "Failed");
    Enum.Value(EPathFollowingRequestResult::AlreadyAtGoal, "AlreadyAtGoal");
    Enum.Value(EPathFollowingRequestResult::RequestSuccessful, "RequestSuccessful");
}

FString FPathFollowingResult::ToString() const
{
    // Indexed by the numeric value of Code, so the order must follow the enum. Codes of 6 and
    // above share the last entry: 9 gives "Invalid".
    const TCHAR* Names[] = {TEXT("Success"), TEXT("Blocked"), TEXT("OffPath"),
                            TEXT("Aborted"), TEXT("Skipped"), TEXT("Invalid")};
    return Names[Code < 6 ? Code : 5];
}

FAIMoveRequest& FAIMoveRequest::SetGoalLocation(const FVector& Location)
{
    GoalLocation = Location;
    GoalActor = nullptr;
    bHasGoal = true;
    bMoveToActor = false;
    return *this;
}

// A null actor clears bHasGoal but still selects actor mode. GoalLocation keeps its earlier value.
FAIMoveRequest& FAIMoveRequest::SetGoalActor(AActor* Actor)
{
    GoalActor = Actor;
    bHasGoal = Actor != nullptr;
    bMoveToActor = true;
    return *this;
}

// An actor goal is read at each call, so the result follows a moving actor. Once the actor no
// longer resolves, the stored GoalLocation is returned.
FVector FAIMoveRequest::GetGoalLocation() const
{
    const AActor* Actor = GoalActor.Get();
    return bMoveToActor && Actor ? Actor->GetActorLocation() : GoalLocation;
}

// A controller that is not an AAIController is skipped silently.
void FAIMessage::Send(AController* Controller, const FAIMessage& Message)
{
    if (const auto* AIController = Cast<AAIController>(Controller))
    {
        Send(AIController->GetBrainComponent(), Message);
    }
}

void FAIMessage::Send(UBrainComponent* BrainComp, const FAIMessage& Message)
{
    if (BrainComp)
    {
        BrainComp->HandleMessage(Message);
    }
}
