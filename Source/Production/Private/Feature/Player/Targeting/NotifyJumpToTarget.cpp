/*
 * Starts and stops a player's jump towards a target from an animation window, and holds the
 * settings that shape it. The notify hands itself to the player's JumpToTargetComp at both ends of
 * the window, and does nothing if the mesh's owner is not a player or has no such component.
 * ArcHeight and PlayRateFactor adapt the jump to its distance, relative to a reference jump.
 */
#include "Feature/Player/Targeting/NotifyJumpToTarget.h"

#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerJumpToTargetComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

namespace
{
constexpr double NearlyZeroDistance = 1.0e-4;
} // namespace

IMPLEMENT_ENUM(EJumpLandingSide, "/Script/Production")
{
    Enum.Value(EJumpLandingSide::Front, "Front");
    Enum.Value(EJumpLandingSide::Behind, "Behind");
}

IMPLEMENT_STRUCT(JumpToTargetSettings, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, LandingSide, Edit);
    REFLECT_PROPERTY(Struct, LandingDistance, Edit);
    REFLECT_PROPERTY(Struct, MaxJumpDistance, Edit);
    REFLECT_PROPERTY(Struct, ReferenceDistance, Edit);
    REFLECT_PROPERTY(Struct, ReferenceHeight, Edit);
    REFLECT_PROPERTY(Struct, MinPlayRate, Edit);
    REFLECT_PROPERTY(Struct, MaxPlayRate, Edit);
    REFLECT_PROPERTY(Struct, MinHeight, Edit);
    REFLECT_PROPERTY(Struct, MaxHeight, Edit);
    REFLECT_PROPERTY(Struct, ClearanceMargin, Edit);
    REFLECT_PROPERTY(Struct, ProgressBlend, Edit);
    REFLECT_PROPERTY(Struct, ProgressCurve, Edit);
    REFLECT_PROPERTY(Struct, bReverseProgressBlend, Edit);
    REFLECT_PROPERTY(Struct, HeightBlend, Edit);
    REFLECT_PROPERTY(Struct, HeightCurve, Edit);
    REFLECT_PROPERTY(Struct, bReverseHeightBlend, Edit);
}

IMPLEMENT_CLASS(UNotifyJumpToTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Settings, CPF_Edit | CPF_BlueprintVisible);
}

// Height grows in proportion to distance. With a reference of 100 high over 400, a jump of 600
// gives 150, which a MaxHeight of 120 cuts to 120.
float JumpToTargetSettings::ArcHeight(double Distance) const
{
    // A reference distance near zero cannot be divided by, so the reference height is used
    // unscaled.
    const double Scaled = ReferenceDistance <= NearlyZeroDistance
                              ? double(ReferenceHeight)
                              : Distance * ReferenceHeight / ReferenceDistance;
    // If MaxHeight is below MinHeight, MinHeight acts as both limits.
    const double Capped = FMath::Min(double(FMath::Max(MinHeight, MaxHeight)), Scaled);
    return static_cast<float>(FMath::Max(double(MinHeight), Capped));
}

// Longer jumps play slower, by the square root of the distance ratio. With a reference of 400, a
// jump of 100 gives 2 and one of 1600 gives 0.5, before the limits apply.
float JumpToTargetSettings::PlayRateFactor(double Distance) const
{
    if (Distance <= NearlyZeroDistance || ReferenceDistance <= NearlyZeroDistance)
    {
        // Without a usable ratio the rate is the normal 1, still held within the limits, where the
        // minimum wins.
        return FMath::Max(MinPlayRate, FMath::Min(MaxPlayRate, 1.0f));
    }
    const float Wanted = static_cast<float>(FMath::Sqrt(ReferenceDistance / Distance));
    return FMath::Min(FMath::Max(MinPlayRate, MaxPlayRate), FMath::Max(MinPlayRate, Wanted));
}

void UNotifyJumpToTarget::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                      float TotalDuration, const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (!Player || !Player->JumpToTargetComp)
    {
        return;
    }
    const FAnimNotifyEvent* Event = EventReference.GetNotify();
    // Passes the time at which the window ends in the animation, or the whole duration if the
    // reference carries no event.
    Player->JumpToTargetComp->StartJumpToTarget(this, Animation,
                                                Event ? Event->GetEndTriggerTime() : TotalDuration);
}

void UNotifyJumpToTarget::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterPlayerBase* Player = MeshComp ? Cast<ACharacterPlayerBase>(MeshComp->GetOwner()) : nullptr;
    if (Player && Player->JumpToTargetComp)
    {
        Player->JumpToTargetComp->StopJumpToTarget(this);
    }
}
