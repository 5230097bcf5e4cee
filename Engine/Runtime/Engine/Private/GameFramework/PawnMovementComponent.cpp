/*
 * Connects a movement component to the pawn that owns the component it moves, and forwards input
 * calls to that pawn, which holds the actual buffer. SetUpdatedComponent refreshes PawnOwner
 * whenever the target changes; without a pawn, input is dropped and the vector queries return
 * zero.
 */
#include "GameFramework/PawnMovementComponent.h"

#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPawnMovementComponent, "/Script/Engine", CLASS_Abstract) {}

void UPawnMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UNavMovementComponent::SetUpdatedComponent(NewUpdatedComponent);
    PawnOwner = NewUpdatedComponent ? Cast<APawn>(NewUpdatedComponent->GetOwner()) : nullptr;
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
    if (PawnOwner)
    {
        PawnOwner->AddMovementInput(WorldVector, 1.0f, bForce);
    }
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
    return PawnOwner ? PawnOwner->GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::GetLastInputVector() const
{
    return PawnOwner ? PawnOwner->GetLastMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    return PawnOwner ? PawnOwner->ConsumeMovementInputVector() : FVector::ZeroVector;
}

bool UPawnMovementComponent::IsMoveInputIgnored() const
{
    // Having no pawn counts as ignored, whereas a pawn without a player controller does not.
    return PawnOwner ? PawnOwner->IsMoveInputIgnored() : true;
}
