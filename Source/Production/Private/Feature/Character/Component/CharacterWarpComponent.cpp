/*
 * Finds a free spot on the floor around the owner, and shows the owner's mesh at another place
 * while the actor itself stays where it is. The searches share FindWarpLocation, whose result is a
 * point at foot level, the form WarpMeshTo expects. WarpMeshTo stores an offset from the actor and
 * turns the tick on, and the tick then holds the mesh there. The warp ends when the montage
 * recorded at its start blends out, when RestoreWarpedMesh is called or at EndPlay. bIsWarping and
 * bIsRestoring tell the tick whether to pin the mesh or blend it back.
 */
#include "Feature/Character/Component/CharacterWarpComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterWarpComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, WarpDistance, Edit);
    REFLECT_PROPERTY(Class, MaxAttempts, Edit);
    REFLECT_PROPERTY(Class, AngleStep, Edit);
    REFLECT_PROPERTY(Class, BlockTraceChannel, Edit);
    REFLECT_PROPERTY(Class, FloorTraceChannel, Edit);
    REFLECT_PROPERTY(Class, MaxFloorHeightDifference, Edit);
    REFLECT_PROPERTY(Class, bDebug, Edit);
    REFLECT_PROPERTY(Class, OwnerCharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WarpMontage, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, FindWarpLocation, {"TargetActor", "OutLocation", "Yaw", "Distance"}, Callable);
    REFLECT_FUNCTION(Class, FindRandomWarpLocation, {"TargetActor", "OutLocation", "Distance"}, Callable);
    REFLECT_FUNCTION(Class, FindWarpLocationAwayFrom, {"TargetActor", "OutLocation", "Distance"}, Callable);
    REFLECT_FUNCTION(Class, WarpMeshTo, {"Location", "Rotation"}, Callable);
    REFLECT_FUNCTION(Class, RestoreWarpedMesh, {"BlendTime"}, Callable);
    REFLECT_FUNCTION(Class, OnMontageBlendingOut, {"Montage", "bInterrupted"});
}

UCharacterWarpComponent::UCharacterWarpComponent() : UCharacterWarpComponent(FObjectInitializer::Get()) {}

UCharacterWarpComponent::UCharacterWarpComponent(const FObjectInitializer& ObjectInitializer)
    : UActorComponent(ObjectInitializer)
{
    // The tick is needed just while the mesh is held or blended, so it starts off. Running after
    // physics lets it place the mesh once the actor's movement for the frame is normally done.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
    PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void UCharacterWarpComponent::BeginPlay()
{
    Super::BeginPlay();
    OwnerCharacter = Cast<ACharacter>(GetOwner());
}

// Ends a warp or a blend at once, as no later tick would finish it. The flags are read before they
// are cleared, so a mesh that was not moved is left alone.
void UCharacterWarpComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    UnbindBlendingOut();
    if (bIsWarping || bIsRestoring)
    {
        RestoreMeshTransform();
    }
    bIsWarping = false;
    bIsRestoring = false;
    SetComponentTickEnabled(false);
    Super::EndPlay(EndPlayReason);
}

// Tries up to MaxAttempts directions, fanning out from Yaw, and returns the first with a clear
// path and a floor near the owner's feet. With AngleStep 30 and five attempts it covers Yaw - 60
// to Yaw + 60. OutLocation is written on success and stays as it was on failure.
bool UCharacterWarpComponent::FindWarpLocation(AActor* TargetActor, FVector& OutLocation, float Yaw,
                                               float Distance)
{
    const AActor* Owner = GetOwner();
    const UWorld* World = GetWorld();
    if (!Owner || !World)
    {
        return false;
    }
    if (Distance <= 0.0f)
    {
        Distance = WarpDistance;
    }
    const ACharacter* TargetCharacter = Cast<ACharacter>(TargetActor);
    const UCapsuleComponent* TargetCapsule =
        TargetCharacter ? TargetCharacter->GetCapsuleComponent() : nullptr;
    const float SweepRadius = TargetCapsule ? TargetCapsule->GetScaledCapsuleRadius() : DefaultSweepRadius;
    const FVector Centre = Owner->GetActorLocation();
    const ACharacter* Character = OwnerCharacter.Get();
    const UCapsuleComponent* OwnCapsule = Character ? Character->GetCapsuleComponent() : nullptr;
    const double FeetZ = Centre.Z - (OwnCapsule ? OwnCapsule->GetScaledCapsuleHalfHeight() : 0.0);

    FCollisionQueryParams Params(FName(QueryTag), false, Owner);
    Params.AddIgnoredActor(TargetActor);
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(SweepRadius);
    for (int32 Attempt = 0; Attempt < MaxAttempts; ++Attempt)
    {
        // 0, +step, -step, +2 step, -2 step, ...
        const int32 Steps = (Attempt + 1) / 2;
        const float Offset = float(Attempt % 2 == 1 ? Steps : -Steps) * AngleStep;
        const FVector Candidate = Centre + FRotator(0.0, Yaw + Offset, 0.0).Vector() * double(Distance);
        FHitResult Hit;
        if (World->SweepSingleByChannel(Hit, Centre, Candidate, FQuat::Identity, BlockTraceChannel, Sphere,
                                        Params))
        {
            continue;
        }
        // With the centre at 100, a half height of 90 and a limit of 50, the feet are at 10 and
        // the line runs from max(60, 100) = 100 down to -40. A surface at 80 stops the line but is
        // 70 above the feet, so the height test rejects it and the next angle is tried.
        const FVector FloorStart(Candidate.X, Candidate.Y,
                                 FMath::Max(FeetZ + MaxFloorHeightDifference, Candidate.Z));
        const FVector FloorEnd(Candidate.X, Candidate.Y, FeetZ - MaxFloorHeightDifference);
        if (World->LineTraceSingleByChannel(Hit, FloorStart, FloorEnd, FloorTraceChannel, Params) &&
            FMath::Abs(Hit.Location.Z - FeetZ) <= double(MaxFloorHeightDifference))
        {
            OutLocation = Hit.Location;
            return true;
        }
    }
    return false;
}

bool UCharacterWarpComponent::FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation,
                                                     float Distance)
{
    const float Yaw = float(FMath::Rand() & 0x7FFF) * RandomYawScale;
    return FindWarpLocation(TargetActor, OutLocation, Yaw, Distance);
}

bool UCharacterWarpComponent::FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation,
                                                       float Distance)
{
    const AActor* Owner = GetOwner();
    if (!Owner || !TargetActor)
    {
        return false;
    }
    // The vector points from the target to the owner, so the first direction tried leads straight
    // away from the target. With the target at (0, 0) and the owner at (100, 0) the yaw is 0 and
    // the first candidate lies further along X.
    const FVector Away = Owner->GetActorLocation() - TargetActor->GetActorLocation();
    return FindWarpLocation(TargetActor, OutLocation, float(Away.Rotation().Yaw), Distance);
}

UAnimInstance* UCharacterWarpComponent::OwnerAnimInstance() const
{
    const ACharacter* Character = OwnerCharacter.Get();
    const USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}

void UCharacterWarpComponent::UnbindBlendingOut()
{
    if (UAnimInstance* AnimInstance = OwnerAnimInstance())
    {
        AnimInstance->OnMontageBlendingOut.RemoveDynamic(this,
                                                         &UCharacterWarpComponent::OnMontageBlendingOut);
    }
}

void UCharacterWarpComponent::WarpMeshTo(const FVector& Location, const FRotator& Rotation)
{
    ACharacter* Character = OwnerCharacter.Get();
    USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    const UCapsuleComponent* Capsule = Character ? Character->GetCapsuleComponent() : nullptr;
    if (!Mesh || !Capsule)
    {
        return;
    }
    const FQuat Turn = Rotation.Quaternion();
    // Location is where the feet go, while the mesh offset is measured from the capsule's centre,
    // hence the added half height. With an offset of (0, 0, -90) and a half height of 90 the two
    // cancel and the mesh lands on Location itself.
    const FVector MeshPlace =
        Location + Turn.RotateVector(Character->GetBaseTranslationOffset() +
                                     FVector(0.0, 0.0, Capsule->GetScaledCapsuleHalfHeight()));
    // Keeping an offset rather than a fixed place lets the mesh follow the actor's movement,
    // though not its turning.
    MeshOffset = MeshPlace - Character->GetActorLocation();
    MeshRotation = Turn * Character->GetBaseRotationOffset();

    UAnimInstance* AnimInstance = Mesh->GetAnimInstance();
    const FAnimMontageInstance* Active = AnimInstance ? AnimInstance->GetActiveMontageInstance() : nullptr;
    // The instance id tells this play from another play of the same montage. With no montage
    // active both stay empty, and the handler then ignores whatever blends out, leaving the end of
    // the warp to RestoreWarpedMesh or EndPlay.
    WarpMontage = Active ? Active->Montage : nullptr;
    WarpMontageInstanceId = Active ? Active->GetInstanceID() : INDEX_NONE;
    if (AnimInstance)
    {
        AnimInstance->OnMontageBlendingOut.AddUniqueDynamic(this,
                                                            &UCharacterWarpComponent::OnMontageBlendingOut);
    }
    bIsWarping = true;
    bIsRestoring = false;
    Mesh->SetWorldLocationAndRotation(MeshPlace, MeshRotation, false, nullptr,
                                      ETeleportType::TeleportPhysics);
    SetComponentTickEnabled(true);
}

void UCharacterWarpComponent::OnMontageBlendingOut(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    if (!bIsWarping || !Montage || Montage != WarpMontage.Get())
    {
        return;
    }
    const UAnimInstance* AnimInstance = OwnerAnimInstance();
    const FAnimMontageInstance* Active =
        AnimInstance ? AnimInstance->GetActiveInstanceForMontage(Montage) : nullptr;
    if (Active && Active->GetInstanceID() == WarpMontageInstanceId)
    {
        // Another play of the same montage blends out; the recorded one goes on.
        return;
    }
    bIsWarping = false;
    UnbindBlendingOut();
    RestoreMeshTransform();
    SetComponentTickEnabled(false);
}

// Ends a warp on request. A BlendTime of zero or less snaps the mesh back; otherwise the tick
// moves it over that many seconds. A second call during the blend returns early, because
// bIsWarping is already off, so the blend is not started again.
void UCharacterWarpComponent::RestoreWarpedMesh(float BlendTime)
{
    if (!bIsWarping)
    {
        return;
    }
    bIsWarping = false;
    UnbindBlendingOut();
    const ACharacter* Character = OwnerCharacter.Get();
    const USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    if (BlendTime > 0.0f && Mesh)
    {
        bIsRestoring = true;
        RestoreDuration = BlendTime;
        RestoreTime = 0.0f;
        RestoreStartLocation = Mesh->GetRelativeLocation();
        RestoreStartRotation = Mesh->GetRelativeRotation().Quaternion();
        SetComponentTickEnabled(true);
        return;
    }
    RestoreMeshTransform();
    SetComponentTickEnabled(false);
}

// Takes the rest pose from the character's base offsets, not from a saved copy, so warping twice
// in a row cannot make a warped place the one returned to.
void UCharacterWarpComponent::RestoreMeshTransform()
{
    const ACharacter* Character = OwnerCharacter.Get();
    USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    if (!Mesh)
    {
        return;
    }
    Mesh->SetRelativeLocationAndRotation(Character->GetBaseTranslationOffset(),
                                         Character->GetBaseRotationOffsetRotator(), false, nullptr,
                                         ETeleportType::TeleportPhysics);
}

void UCharacterWarpComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const ACharacter* Character = OwnerCharacter.Get();
    USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    if (bIsWarping && Mesh)
    {
        Mesh->SetWorldLocationAndRotation(Character->GetActorLocation() + MeshOffset, MeshRotation);
        return;
    }
    if (bIsRestoring && Mesh)
    {
        RestoreTime += DeltaTime;
        // RestoreDuration is above zero here, as RestoreWarpedMesh starts a blend for positive
        // times alone. After 0.1 of 0.5 seconds Alpha is 0.2, and the clamp keeps a long last
        // frame from overshooting.
        const float Alpha = FMath::Clamp(RestoreTime / RestoreDuration, 0.0f, 1.0f);
        FQuat Rotation =
            FQuat::Slerp_NotNormalized(RestoreStartRotation, Character->GetBaseRotationOffset(), Alpha);
        // The slerp result may not have unit length; a near-zero one cannot be normalised and
        // falls back to identity.
        Rotation = Rotation.SizeSquared() < 1e-8 ? FQuat::Identity : Rotation.GetNormalized();
        const FVector Location =
            FMath::Lerp(RestoreStartLocation, Character->GetBaseTranslationOffset(), double(Alpha));
        Mesh->SetRelativeLocationAndRotation(Location, Rotation.Rotator());
        if (Alpha >= 1.0f)
        {
            bIsRestoring = false;
            SetComponentTickEnabled(false);
        }
        return;
    }
    bIsRestoring = false;
    SetComponentTickEnabled(false);
}
