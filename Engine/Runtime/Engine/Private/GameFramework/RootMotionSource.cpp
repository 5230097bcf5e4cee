/*
 * Holds root motion sources, which drive a character by supplying a velocity for each movement
 * tick, and the group that owns them. A source's PrepareRootMotion fills its RootMotionParams from
 * its own settings and time, and reaching the duration marks it finished if its timeout is
 * enabled. The group assigns each added source an ID, by which it can be found or removed;
 * instance names serve the same purpose but need not be unique.
 */
#include "GameFramework/RootMotionSource.h"

#include "GameFramework/Character.h"

#include <cstring>

// The first transform is taken whole. Later ones multiply their rotation on the left and add their
// translation unrotated, while the scale of the first one is kept.
void FRootMotionMovementParams::Accumulate(const FTransform& InTransform)
{
    if (!bHasRootMotion)
    {
        Set(InTransform);
        return;
    }
    RootMotionTransform = FTransform(InTransform.GetRotation() * RootMotionTransform.GetRotation(),
                                     RootMotionTransform.GetTranslation() + InTransform.GetTranslation(),
                                     RootMotionTransform.GetScale3D());
}

void FRootMotionSource::SetTime(float NewTime)
{
    CurrentTime = NewTime;
    CheckTimeOut();
}

void FRootMotionSource::CheckTimeOut()
{
    if (IsTimeOutEnabled() && CurrentTime >= Duration)
    {
        // The flag is added to the others in Status, and setting an earlier time does not remove
        // it here.
        Status |= ERootMotionSourceStatusFlags::Finished;
    }
}

void FRootMotionSource::PrepareRootMotion(float, float, const ACharacter&, const UCharacterMovementComponent&)
{
    // The base source supplies no motion; clearing makes sure a result from an earlier tick is not
    // used again.
    RootMotionParams.Clear();
}

// Compares the setup and leaves out progress such as CurrentTime and Status. Type names are
// compared by content, as equal names need not share an address. Values of derived types, such as
// Force, are not looked at here.
bool FRootMotionSource::Matches(const FRootMotionSource* Other) const
{
    return Other && std::strcmp(GetTypeName(), Other->GetTypeName()) == 0 && Priority == Other->Priority &&
           AccumulateMode == Other->AccumulateMode && bInLocalSpace == Other->bInLocalSpace &&
           InstanceName == Other->InstanceName && FMath::IsNearlyEqual(Duration, Other->Duration, 1.0e-8f);
}

bool FRootMotionSource::MatchesAndHasSameState(const FRootMotionSource* Other) const
{
    return Matches(Other) && Status == Other->Status && FMath::IsNearlyEqual(CurrentTime, Other->CurrentTime);
}

FString FRootMotionSource::ToSimpleString() const
{
    return FString::Printf(TEXT("[ID:%u]%s %s"), static_cast<uint32>(LocalID), GetTypeName(),
                           *InstanceName.ToString());
}

// The force is the velocity, whatever the character and tick.
void FRootMotionSource_ConstantForce::PrepareRootMotion(float, float, const ACharacter&,
                                                        const UCharacterMovementComponent&)
{
    // The force goes into the translation slot, with no rotation and unit scale.
    RootMotionParams.Set(FTransform(FQuat::Identity, Force, FVector::OneVector));
}

void FRootMotionSource_MoveToForce::PrepareRootMotion(float SimulationTime, float MovementTickTime,
                                                      const ACharacter& Character,
                                                      const UCharacterMovementComponent& MoveComponent)
{
    (void)MoveComponent;
    RootMotionParams.Clear();
    // Both times are divisors below, so near zero the source gives no motion, having been cleared
    // above.
    if (Duration <= 1.0e-8f || MovementTickTime <= 1.0e-8f)
    {
        return;
    }
    // Aims at where the character should be at the end of the step; the clamp holds the goal at
    // the target once the duration has passed.
    const float Alpha = FMath::Clamp((CurrentTime + SimulationTime) / Duration, 0.0f, 1.0f);
    const FVector Wanted = StartLocation + (TargetLocation - StartLocation) * Alpha;
    // Measured from the actual position, so earlier drift is corrected. Halfway from 0 to 100 the
    // goal is 50; a character at 40 with a tick of 0.1 gets a velocity of 100.
    const FVector Velocity = (Wanted - Character.GetActorLocation()) / MovementTickTime;
    RootMotionParams.Set(FTransform(FQuat::Identity, Velocity, FVector::OneVector));
}

// Returns 0 for an invalid source, and no added source gets that ID. The pointer is shared, so the
// caller sees the assigned LocalID in its own object.
uint16 FRootMotionSourceGroup::ApplyRootMotionSource(TSharedPtr<FRootMotionSource> Source)
{
    if (!Source.IsValid())
    {
        return 0;
    }
    do
    {
        // When the counter wraps round to 0 it moves on to 1, and IDs still held by listed sources
        // are skipped, so a long-lived source keeps its ID to itself.
        ++LastLocalID;
    } while (LastLocalID == 0 || GetRootMotionSourceByID(LastLocalID).IsValid());
    Source->LocalID = LastLocalID;
    RootMotionSources.Add(Source);
    return Source->LocalID;
}

// Returns the first match in the order of adding, or an empty pointer if there is none.
TSharedPtr<FRootMotionSource> FRootMotionSourceGroup::GetRootMotionSource(FName InstanceName) const
{
    for (const TSharedPtr<FRootMotionSource>& Source : RootMotionSources)
    {
        if (Source.IsValid() && Source->InstanceName == InstanceName)
        {
            return Source;
        }
    }
    return TSharedPtr<FRootMotionSource>();
}

TSharedPtr<FRootMotionSource> FRootMotionSourceGroup::GetRootMotionSourceByID(uint16 RootMotionSourceID) const
{
    for (const TSharedPtr<FRootMotionSource>& Source : RootMotionSources)
    {
        if (Source.IsValid() && Source->LocalID == RootMotionSourceID)
        {
            return Source;
        }
    }
    return TSharedPtr<FRootMotionSource>();
}

// Removes each source with this name, whereas the lookup by name returns just one. The backward
// walk keeps the remaining indices right after a removal.
void FRootMotionSourceGroup::RemoveRootMotionSource(FName InstanceName)
{
    for (int32 Index = RootMotionSources.Num() - 1; Index >= 0; --Index)
    {
        if (RootMotionSources[Index].IsValid() && RootMotionSources[Index]->InstanceName == InstanceName)
        {
            RootMotionSources.RemoveAt(Index);
        }
    }
}

// Drops the group's reference; a caller still holding the shared pointer keeps the source alive.
void FRootMotionSourceGroup::RemoveRootMotionSourceByID(uint16 RootMotionSourceID)
{
    for (int32 Index = RootMotionSources.Num() - 1; Index >= 0; --Index)
    {
        if (RootMotionSources[Index].IsValid() && RootMotionSources[Index]->LocalID == RootMotionSourceID)
        {
            RootMotionSources.RemoveAt(Index);
        }
    }
}
