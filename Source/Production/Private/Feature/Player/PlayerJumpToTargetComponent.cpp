#include "Feature/Player/PlayerJumpToTargetComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/RootMotionSource_JumpToTarget.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerJumpToTarget, Log, All);

IMPLEMENT_CLASS(UPlayerJumpToTargetComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObstacleObjectTypes, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FloorCheckSpacing, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaxFloorDrop, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bDebug, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, MeasureSafeJumpDistance, {"Target", "MaxDistance"},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, StopSmoothJump, {}, FUNC_BlueprintCallable);
}

namespace
{
constexpr double NearlyZeroDirectionSquared = 1.0e-8;
constexpr double NearlyZeroDirectionComponent = 1.0e-4;
constexpr float NearlyZeroTime = 1.0e-4f;
// The probe start floats this far above the target's feet.
constexpr double StartAboveFeet = 2.0;

FVector HorizontalDirection(const FVector& Vector)
{
    const FVector Flat(Vector.X, Vector.Y, 0.0);
    return Flat.SizeSquared() < NearlyZeroDirectionSquared ? FVector::ZeroVector : Flat.GetSafeNormal();
}

// The capsule's radius under the smaller horizontal scale.
float ScaledRadius(const UCapsuleComponent& Capsule)
{
    const FVector Scale = Capsule.GetComponentTransform().GetScale3D();
    return Capsule.GetUnscaledCapsuleRadius() * float(FMath::Min(Scale.X, Scale.Y));
}

void AppendAttachedActors(const AActor* Actor, TArray<AActor*>& OutActors)
{
    if (!Actor)
    {
        return;
    }
    TArray<AActor*> Attached;
    Actor->GetAttachedActors(Attached, true, true);
    OutActors.Append(Attached);
}
} // namespace

UPlayerJumpToTargetComponent::UPlayerJumpToTargetComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UPlayerJumpToTargetComponent::UPlayerJumpToTargetComponent(const FObjectInitializer& ObjectInitializer)
    : UPlayerJumpToTargetComponent()
{
    (void)ObjectInitializer;
}

void UPlayerJumpToTargetComponent::BeginPlay()
{
    Super::BeginPlay();
    OwnerCharacter = Cast<ACharacterPlayerBase>(GetOwner());
}

void UPlayerJumpToTargetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    StopSmoothJump();
    Super::EndPlay(EndPlayReason);
}

TArray<AActor*> UPlayerJumpToTargetComponent::GetIgnoredActors(AActor* Target) const
{
    TArray<AActor*> Ignored;
    AppendAttachedActors(GetOwner(), Ignored);
    AppendAttachedActors(Target, Ignored);
    if (Target)
    {
        Ignored.Add(Target);
    }
    return Ignored;
}

float UPlayerJumpToTargetComponent::MeasureSafeJumpDistance(AActor* Target, float MaxDistance) const
{
    const ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    if (!Owner || MaxDistance <= 0.0f)
    {
        return 0.0f;
    }
    if (!Target)
    {
        UE_LOG(LogPlayerJumpToTarget, Warning, TEXT("%s: no target to measure a safe jump beyond"),
               *Owner->GetName());
        return 0.0f;
    }
    const UCapsuleComponent* OwnerCapsule = Owner->GetCapsuleComponent();
    const double OwnerHalfHeight = OwnerCapsule ? OwnerCapsule->GetScaledCapsuleHalfHeight() : 0.0;
    double TargetRadius = 0.0;
    double TargetHalfHeight = OwnerHalfHeight;
    const ACharacter* TargetCharacter = Cast<ACharacter>(Target);
    if (const UCapsuleComponent* TargetCapsule =
            TargetCharacter ? TargetCharacter->GetCapsuleComponent() : nullptr)
    {
        TargetRadius = ScaledRadius(*TargetCapsule);
        const double HalfHeight = TargetCapsule->GetScaledCapsuleHalfHeight();
        TargetHalfHeight = HalfHeight > 0.0 ? HalfHeight : OwnerHalfHeight;
    }

    const FVector TargetLocation = Target->GetActorLocation();
    FVector Direction = HorizontalDirection(TargetLocation - Owner->GetActorLocation());
    if (FMath::Abs(Direction.X) <= NearlyZeroDirectionComponent &&
        FMath::Abs(Direction.Y) <= NearlyZeroDirectionComponent)
    {
        // The target stands on the owner's spot: measure along the way the owner faces.
        Direction = HorizontalDirection(Owner->GetActorForwardVector());
    }
    const double TargetFeetZ = TargetLocation.Z - TargetHalfHeight;
    FVector Start = TargetLocation + Direction * TargetRadius;
    Start.Z = TargetFeetZ + OwnerHalfHeight + StartAboveFeet;

    const TArray<AActor*> Ignored = GetIgnoredActors(Target);
    const FVector End = Start + Direction * MaxDistance;
    FHitResult Hit;
    const float Distance = FGameCoreLibrary::FindCapsulePathHit(Owner, &Start, &End, 0.0f, false,
                                                                ObstacleObjectTypes, Ignored, Hit)
                               ? Hit.Time * MaxDistance
                               : MaxDistance;

    // Floor under the start, then every Spacing along the free way, the last probe at its end.
    const float Spacing = FMath::Max(FloorCheckSpacing, MinFloorCheckSpacing);
    const double BottomZ = TargetFeetZ - MaxFloorDrop;
    float LastWithFloor = 0.0f;
    for (int32 Step = 0;; ++Step)
    {
        const float Probe = FMath::Min(Step * Spacing, Distance);
        FHitResult Floor;
        if (!FGameCoreLibrary::FindCapsulePathFloor(Owner, Start + Direction * Probe, Start.Z, BottomZ,
                                                    ObstacleObjectTypes, Ignored, Floor))
        {
            return LastWithFloor;
        }
        LastWithFloor = Probe;
        if (Probe >= Distance)
        {
            return Distance;
        }
    }
}

bool UPlayerJumpToTargetComponent::StartSmoothJump(AActor* Target, UAnimMontage* Montage, float EndTime,
                                                   TSharedPtr<RootMotionSource_JumpToTarget> Arc)
{
    StopSmoothJump();
    ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponent* Movement = Owner ? Owner->GetCharacterMovement() : nullptr;
    USkeletalMeshComponent* Mesh = Owner ? Owner->GetMesh() : nullptr;
    UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance() : nullptr;
    if (!Movement || !Anim || !Montage || !Anim->Montage_IsPlaying(Montage) || !Arc.IsValid())
    {
        UE_LOG(LogPlayerJumpToTarget, Warning,
               TEXT("%s: a jump to target needs the player, its movement, a playing montage and an arc"),
               *GetNameSafe(GetOwner()));
        return false;
    }
    RootMotionSourceID = Movement->ApplyRootMotionSource(Arc);
    JumpTarget = Target;
    JumpMontage = Montage;
    JumpStartTime = Anim->Montage_GetPosition(Montage);
    JumpEndTime = EndTime;
    SetComponentTickEnabled(true);
    return true;
}

void UPlayerJumpToTargetComponent::StopSmoothJump()
{
    SetComponentTickEnabled(false);
    ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    UCharacterMovementComponent* Movement = IsValid(Owner) ? Owner->GetCharacterMovement() : nullptr;
    if (Movement && RootMotionSourceID != 0)
    {
        Movement->RemoveRootMotionSourceByID(RootMotionSourceID);
    }
    RootMotionSourceID = 0;
    JumpTarget.Reset();
    JumpMontage.Reset();
}

void UPlayerJumpToTargetComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ACharacterPlayerBase* Owner = OwnerCharacter.Get();
    USkeletalMeshComponent* Mesh = IsValid(Owner) ? Owner->GetMesh() : nullptr;
    UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance() : nullptr;
    UAnimMontage* Montage = JumpMontage.Get();
    if (!Anim || !Montage || !Anim->Montage_IsPlaying(Montage))
    {
        StopSmoothJump();
        return;
    }
    UCharacterMovementComponent* Movement = Owner->GetCharacterMovement();
    const TSharedPtr<FRootMotionSource> Arc =
        Movement ? Movement->GetRootMotionSourceByID(RootMotionSourceID) : TSharedPtr<FRootMotionSource>();
    if (!Arc.IsValid())
    {
        SetComponentTickEnabled(false);
        return;
    }
    KeepArcInStep(Anim->Montage_GetPosition(Montage), *Arc);
}

void UPlayerJumpToTargetComponent::KeepArcInStep(float MontagePosition, FRootMotionSource& Arc) const
{
    const float Window = JumpEndTime - JumpStartTime;
    const float Duration = Arc.GetDuration();
    if (Window <= NearlyZeroTime || Duration <= NearlyZeroTime)
    {
        return;
    }
    const float Wanted = FMath::Clamp((MontagePosition - JumpStartTime) / Window, 0.0f, 1.0f);
    if (FMath::Abs(Wanted - Arc.GetTime() / Duration) > ArcResyncTolerance)
    {
        Arc.SetTime(Wanted * Duration);
    }
}
