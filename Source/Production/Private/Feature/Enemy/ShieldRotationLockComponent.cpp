/*
 * Turns a character's shield meshes toward a set hold rotation, measured against a source bone,
 * whenever the skeletal mesh finalizes its bone transforms. Starting the lock records each
 * shield's resting offset and subscribes to the mesh; every later callback computes a fresh
 * relative transform from that resting offset, so corrections do not accumulate. Stopping
 * unsubscribes, puts the shields back and clears the shared state. Starting first stops, and so
 * does the end of play.
 */
#include "Feature/Enemy/ShieldRotationLockComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/Character.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UShieldRotationLockComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bLockShieldRotationToBone, Edit);
    REFLECT_PROPERTY(Class, ShieldRotationLockComponentNames, Edit);
    REFLECT_PROPERTY(Class, ShieldRotationSourceBoneName, Edit);
    REFLECT_PROPERTY(Class, ShieldHoldRotation, Edit);
    REFLECT_PROPERTY(Class, ShieldSkipBelowDegrees, Edit);
    REFLECT_PROPERTY(Class, ShieldFullAboveDegrees, Edit);
    REFLECT_FUNCTION(Class, StartShieldRotationLock, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopShieldRotationLock, {}, FUNC_BlueprintCallable);
}

namespace
{
// A hold rotation whose quaternion is shorter than this counts as no rotation.
constexpr double DegenerateHoldSquaredSize = 1e-8;

// The angle between two rotations, in degrees.
double AngleBetweenDegrees(const FQuat& A, const FQuat& B)
{
    // The dot product is the cosine of half the angle, so 2 * Dot * Dot - 1 is the cosine of the
    // whole angle. Squaring makes Q and -Q, which are the same rotation, give the same result. A
    // dot of 0.7071 gives about 0, hence 90 degrees. The clamp keeps rounding from pushing acos
    // outside its domain and returning NaN.
    const double Dot = A | B;
    return FMath::RadiansToDegrees(std::acos(FMath::Clamp(2.0 * Dot * Dot - 1.0, -1.0, 1.0)));
}
} // namespace

UShieldRotationLockComponent::UShieldRotationLockComponent()
{
    // The mesh's finalized-bones delegate drives the updates, so no component tick is needed.
    PrimaryComponentTick.bCanEverTick = false;
    ShieldRotationLockComponentNames = {FName(TEXT("StaticMeshWeaponLeftShield")),
                                        FName(TEXT("StaticMeshWeaponSmallLeftShield"))};
}

UShieldRotationLockComponent::UShieldRotationLockComponent(const FObjectInitializer& ObjectInitializer)
    : UShieldRotationLockComponent()
{
    (void)ObjectInitializer;
}

void UShieldRotationLockComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    StopShieldRotationLock();
    Super::EndPlay(EndPlayReason);
}

// Smoothstep between the two thresholds. With thresholds of 10 and 30, an angle of 15 gives T =
// 0.25 and a weight of 0.0625 * 2.5 = 0.15625. If the thresholds are equal or reversed, one of the
// early returns is taken, so the division never sees a zero range.
float UShieldRotationLockComponent::GetCorrectionWeight(float Degrees) const
{
    if (Degrees < ShieldSkipBelowDegrees)
    {
        return 0.0f;
    }
    if (Degrees >= ShieldFullAboveDegrees)
    {
        return 1.0f;
    }
    const float T = (Degrees - ShieldSkipBelowDegrees) / (ShieldFullAboveDegrees - ShieldSkipBelowDegrees);
    return T * T * (3.0f - 2.0f * T);
}

void UShieldRotationLockComponent::StartShieldRotationLock()
{
    // Restores the shields before their offsets are read below; otherwise a restart would record
    // corrected transforms as the resting ones. It also means that any early return leaves the
    // lock off.
    StopShieldRotationLock();
    if (!bLockShieldRotationToBone || ShieldRotationSourceBoneName.IsNone())
    {
        return;
    }
    const ACharacter* Character = GetOwner<ACharacter>();
    USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    if (!IsValid(Mesh) || Mesh->GetBoneIndex(ShieldRotationSourceBoneName) == INDEX_NONE)
    {
        return;
    }
    TArray<UStaticMeshComponent*> StaticMeshes;
    Character->GetComponents(StaticMeshes);
    for (const FName& Name : ShieldRotationLockComponentNames)
    {
        for (UStaticMeshComponent* Component : StaticMeshes)
        {
            // A shield qualifies only while attached directly to this mesh at an existing socket,
            // because the correction is computed in that socket's space. The first match ends the
            // search for a name.
            const FName Socket = Component->GetAttachSocketName();
            if (Component->GetFName() != Name || Component->GetAttachParent() != Mesh ||
                !Mesh->DoesSocketExist(Socket))
            {
                continue;
            }
            LockedShield& Entry = LockedShields.AddDefaulted_GetRef();
            Entry.Component = Component;
            Entry.RelativeLocation = Component->GetRelativeLocation();
            Entry.RelativeRotation = Component->GetRelativeRotation().Quaternion();
            Entry.SocketName = Socket;
            break;
        }
    }
    if (LockedShields.IsEmpty())
    {
        return;
    }
    HoldQuat = ShieldHoldRotation.Quaternion();
    HoldQuat.Normalize(DegenerateHoldSquaredSize);
    SourceMesh = Mesh;
    UpdateHandle = Mesh->OnBoneTransformsFinalizedMC.AddUObject(
        this, &UShieldRotationLockComponent::UpdateShieldRotations);
}

void UShieldRotationLockComponent::StopShieldRotationLock()
{
    USkeletalMeshComponent* Mesh = SourceMesh.Get();
    if (Mesh && UpdateHandle.IsValid())
    {
        Mesh->OnBoneTransformsFinalizedMC.Remove(UpdateHandle);
    }
    for (LockedShield& Entry : LockedShields)
    {
        // Shields that were detached or moved to another socket are left alone, since the recorded
        // offset only has meaning at the original socket. If the mesh is gone, none are restored.
        if (UStaticMeshComponent* Component = GetAttachedComponent(Entry, Mesh))
        {
            RestoreShield(Entry, Component);
        }
    }
    LockedShields.Reset();
    SourceMesh.Reset();
    UpdateHandle.Reset();
}

UStaticMeshComponent*
UShieldRotationLockComponent::GetAttachedComponent(const LockedShield& Entry,
                                                   const USkeletalMeshComponent* Mesh) const
{
    UStaticMeshComponent* Component = Entry.Component.Get();
    if (!Mesh || !Component || !Component->IsRegistered() || Component->GetAttachParent() != Mesh ||
        Component->GetAttachSocketName() != Entry.SocketName)
    {
        return nullptr;
    }
    return Component;
}

void UShieldRotationLockComponent::RestoreShield(LockedShield& Entry, UStaticMeshComponent* Component)
{
    // Starts from the current transform so that the scale is kept.
    FTransform Relative = Component->GetRelativeTransform();
    Relative.SetLocation(Entry.RelativeLocation);
    Relative.SetRotation(Entry.RelativeRotation);
    Component->SetRelativeTransform(Relative);
    Entry.bRestored = true;
}

void UShieldRotationLockComponent::UpdateShieldRotations()
{
    const USkeletalMeshComponent* Mesh = SourceMesh.Get();
    if (!Mesh)
    {
        return;
    }
    const int32 BoneIndex = Mesh->GetBoneIndex(ShieldRotationSourceBoneName);
    const FQuat Bone = Mesh->GetBoneTransform(BoneIndex).GetRotation();
    for (LockedShield& Entry : LockedShields)
    {
        UStaticMeshComponent* Component = GetAttachedComponent(Entry, Mesh);
        if (!Component)
        {
            continue;
        }
        const FQuat Socket = Mesh->GetSocketTransform(Entry.SocketName).GetRotation();
        // The socket's rotation as seen from the source bone, which makes it directly comparable
        // with HoldQuat.
        const FQuat Relative = Bone.Inverse() * Socket;
        const float Weight = GetCorrectionWeight(float(AngleBetweenDegrees(Relative, HoldQuat)));
        if (Weight <= 0.0f)
        {
            // The flag avoids writing the resting transform again on every callback while the
            // shield needs no correction.
            if (!Entry.bRestored)
            {
                RestoreShield(Entry, Component);
            }
            continue;
        }
        const FQuat Held = FQuat::Slerp(Relative, HoldQuat, Weight);
        // The component's world rotation is Socket * Correction * RelativeRotation, which reduces
        // to Bone * Held * RelativeRotation: the shield sits as if its socket were turned to Held.
        // At weight 1 that is the hold rotation itself; near weight 0 the correction approaches
        // identity, so it meets the restored pose smoothly.
        const FQuat Correction = (Socket.Inverse() * Bone * Held).GetNormalized();
        FTransform NewRelative = Component->GetRelativeTransform();
        // The offset turns with the rotation, so the shield swings about the socket instead of
        // spinning about its own origin.
        NewRelative.SetLocation(Correction.RotateVector(Entry.RelativeLocation));
        NewRelative.SetRotation(Correction * Entry.RelativeRotation);
        Component->SetRelativeTransform(NewRelative);
        Entry.bRestored = false;
    }
}
