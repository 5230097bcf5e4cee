/*
 * A state node that keeps its character from moving off the ground while the state is active.
 * Beginning the state records the starting feet height and applies the optional collision profile
 * and wall bypass, each update probes for ground in the direction of movement, and shutdown undoes
 * the changes. The character is reached through IFSMCharacterInterface on the node's context;
 * without it, none of these steps touches the character. Begin and shutdown test the same flags,
 * so these must keep their values in between.
 */
#include "Feature/StateMachine/FSMStateNodeBase.h"

#include "Components/SceneComponent.h"
#include "Feature/StateMachine/FSMCharacterInterface.h"
#include "Feature/StateMachine/FSMStateMachineBase.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_CLASS(UFSMStateNodeBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnCallStateEndEvent, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, bFallProof, Edit);
    REFLECT_PROPERTY(Class, GroundDetectOffset, Edit);
    REFLECT_PROPERTY(Class, bDynamicGroundDetectLength, Edit);
    REFLECT_PROPERTY(Class, ExtentGroundDetectLength, Edit);
    REFLECT_PROPERTY(Class, bIsUseFeedLocation, Edit);
    REFLECT_PROPERTY(Class, bSetTemporaryCollisionProfile, Edit);
    REFLECT_PROPERTY(Class, TemporaryCollisionProfile, Edit);
    REFLECT_PROPERTY(Class, bBypassFallProofWallWhileActive, Edit);
    // Measured at run time by OnStateBegin, so it is visible to blueprints but carries no edit
    // flag.
    REFLECT_PROPERTY(Class, StartFallProofingZLocation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DefendState, Edit);
    // GetCharacter stays native: the character base lies above this layer, so its type is not
    // complete here for reflection.
    REFLECT_FUNCTION(Class, GetOwnerFSMStateMachineBase, {}, Pure);
    REFLECT_FUNCTION(Class, GetGroundDetectOffset, {}, Pure);
    REFLECT_FUNCTION(Class, GetExtentGroundDetectLength, {}, Pure);
    REFLECT_FUNCTION(Class, IsFallProof, {}, Pure);
    REFLECT_FUNCTION(Class, IsDynamicGroundDetectLength, {}, Pure);
    REFLECT_FUNCTION(Class, IsUseFeedLocation, {}, Pure);
    REFLECT_FUNCTION(Class, IsBypassFallProofWallWhileActive, {}, Pure);
    REFLECT_FUNCTION(Class, IsFallProofing, {}, Pure);
    REFLECT_FUNCTION(Class, GetStartFallProofingZLocation, {}, Pure);
    REFLECT_FUNCTION(Class, SetIsFallProof, {"bValue"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetIsDynamicGroundDetectLength, {"bValue"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetIsUseFeedLocation, {"bValue"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetBypassFallProofWallWhileActive, {"bValue"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetIsFallProofing, {"bValue"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetGroundDetectOffset, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetExtentGroundDetectLength, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetStartFallProofingZLocation, {"Value"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateFloorProofing, {}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UFSMCharacterInterface, "/Script/Production") {}

namespace
{
// Velocity components at or below this count as standing still.
constexpr double StillVelocityTolerance = 0.0001;
// Vectors shorter than this (squared) normalise to zero.
constexpr double NormaliseSquaredTolerance = 1e-8;

// Scales V to length 1: (3, 4, 0) has a squared length of 25 and becomes (0.6, 0.8, 0). The lower
// limit on the squared length, equal to a length of 0.0001, avoids a division by zero for a
// character at rest.
FVector SafeNormal(const FVector& V)
{
    const double SquaredLength = V.SizeSquared();
    if (SquaredLength == 1.0)
    {
        return V;
    }
    if (SquaredLength < NormaliseSquaredTolerance)
    {
        return FVector::ZeroVector;
    }
    return V / std::sqrt(SquaredLength);
}

// Tests each component, not the length, so (0.0001, 0.0001, 0) is still although it is longer than
// the tolerance.
bool IsStill(const FVector& V)
{
    return std::abs(V.X) <= StillVelocityTolerance && std::abs(V.Y) <= StillVelocityTolerance &&
           std::abs(V.Z) <= StillVelocityTolerance;
}

// The one of the four axes (forward, back, right, left) nearest to Direction; forward on a tie.
FVector SnapToAxis(const FVector& Direction, const FVector& Forward, const FVector& Right)
{
    const auto Dot = [](const FVector& L, const FVector& R)
    {
        return static_cast<float>(L.X) * static_cast<float>(R.X) +
               static_cast<float>(L.Y) * static_cast<float>(R.Y) +
               static_cast<float>(L.Z) * static_cast<float>(R.Z);
    };
    const float W = Dot(Direction, Forward);
    const float A = Dot(Direction, Right);
    // With Forward along X and Right along Y, (0.6, -0.8, 0) gives W = 0.6 and A = -0.8, so the
    // answer is -Right. A zero Direction gives two zeros and so Forward.
    if (std::abs(W) >= std::abs(A))
    {
        return W >= 0.0f ? Forward : -Forward;
    }
    return A >= 0.0f ? Right : -Right;
}
} // namespace

IFSMCharacterInterface* UFSMStateNodeBase::GetFSMCharacterInterface() const
{
    return Cast<IFSMCharacterInterface>(GetContext());
}

ACharacterBase* UFSMStateNodeBase::GetCharacter() const
{
    IFSMCharacterInterface* Character = GetFSMCharacterInterface();
    return Character ? Character->GetFSMCharacter() : nullptr;
}

UFSMStateMachineBase* UFSMStateNodeBase::GetOwnerFSMStateMachineBase() const
{
    return Cast<UFSMStateMachineBase>(GetStateMachineInstance());
}

// The character may replace the node's own value; without a character the value is used as it is.
// GetExtentGroundDetectLength works the same way.
float UFSMStateNodeBase::GetGroundDetectOffset() const
{
    const IFSMCharacterInterface* Character = GetFSMCharacterInterface();
    return Character ? Character->ResolveGroundDetectOffset(GroundDetectOffset) : GroundDetectOffset;
}

float UFSMStateNodeBase::GetExtentGroundDetectLength() const
{
    const IFSMCharacterInterface* Character = GetFSMCharacterInterface();
    return Character ? Character->ResolveExtentGroundDetectLength(ExtentGroundDetectLength)
                     : ExtentGroundDetectLength;
}

void UFSMStateNodeBase::OnStateBegin_Implementation()
{
    // Cleared before the early return, so a node that is entered again does not carry over the
    // last run.
    bIsFallProofing = false;
    IFSMCharacterInterface* Character = GetFSMCharacterInterface();
    if (!Character)
    {
        return;
    }
    // Must precede the UpdateFloorProofing call below, which measures the height gained from this
    // value.
    if (bFallProof && bDynamicGroundDetectLength)
    {
        StartFallProofingZLocation = static_cast<float>(Character->GetCharacterFeetLocation().Z);
    }
    if (bSetTemporaryCollisionProfile)
    {
        Character->SetTransientCollisionProfile(TemporaryCollisionProfile);
    }
    if (bBypassFallProofWallWhileActive)
    {
        Character->BeginFallProofBypass();
    }
    UpdateFloorProofing();
}

void UFSMStateNodeBase::OnStateUpdate_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UpdateFloorProofing();
}

void UFSMStateNodeBase::OnStateShutdown_Implementation()
{
    IFSMCharacterInterface* Character = GetFSMCharacterInterface();
    if (!Character)
    {
        return;
    }
    if (bFallProof)
    {
        // Brings back horizontal root motion that UpdateFloorProofing may have cut; it runs for
        // every fall-proof state, cut or not.
        Character->SetRootMotionScale(1.0f);
    }
    if (bSetTemporaryCollisionProfile)
    {
        Character->RestoreCollisionProfile();
    }
    if (bBypassFallProofWallWhileActive)
    {
        Character->EndFallProofBypass();
    }
}

// Probes for ground one offset away along the nearest body axis and, when the check fails, stops
// the character. It runs on begin and on each update, and blueprints can call it too.
void UFSMStateNodeBase::UpdateFloorProofing()
{
    if (!bFallProof)
    {
        return;
    }
    IFSMCharacterInterface* Character = GetFSMCharacterInterface();
    UCharacterMovementComponent* Movement = Character ? Character->GetFSMMovementComponent() : nullptr;
    if (!Movement)
    {
        return;
    }
    const FVector Velocity = Movement->Velocity;
    // Stopping the character makes its velocity zero, so without bIsFallProofing in this test the
    // checks would end after the first stop.
    if (IsStill(Velocity) && !bIsFallProofing)
    {
        return;
    }
    const AActor* Actor = Cast<AActor>(GetContext());
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
    const FVector Right = Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0);
    const FVector Axis = SnapToAxis(SafeNormal(Velocity), Forward, Right);
    // The probe grows with the height gained since the state began: feet at 150 after a start at
    // 100 add 50 to the length, so ground at the old level can stay in reach. Below the start the
    // value is negative and shortens the probe.
    const float Gained =
        bDynamicGroundDetectLength
            ? static_cast<float>(Character->GetCharacterFeetLocation().Z) - StartFallProofingZLocation
            : 0.0f;
    const float Length = GetExtentGroundDetectLength();
    const float Offset = GetGroundDetectOffset();
    if (Character->CheckGroundByOffset(Axis * Offset, bIsUseFeedLocation, bDynamicGroundDetectLength,
                                       Gained + Length))
    {
        return;
    }
    ScaleRootMotion Scale;
    // Horizontal root motion is cut while vertical stays at full scale, so an animation can still
    // raise or lower the character. Movement velocity is separate from root motion and is stopped
    // by its own call.
    Scale.HorizontalScale = 0.0f;
    Scale.VerticalScale = 1.0f;
    Character->SetAxisRootMotionScale(Scale);
    Movement->StopMovementImmediately();
    bIsFallProofing = true;
}
