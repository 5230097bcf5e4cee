/*
 * Cuts body parts off an enemy and puts them back when the enemy is reset. CutBodyPart hides the
 * part's bone, drops the visible static-mesh weapons attached at or below that bone, sets the
 * blood parameters on the materials, spawns the effects and announces the cut. A dropped weapon is
 * attached to a new physics box that is flung away from the owner, and a record of its old socket
 * and relative transform is kept. ResetBodyParts uses those records and the set of cut parts to
 * undo the drops and the hidden bones.
 */
#include "Feature/Enemy/BodyPartCutComponent.h"

#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Feature/CombatNotify/Effect/NotifyEffectSpawn.h"
#include "Feature/Enemy/DAEnemyBodyParts.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogBodyPartCut, Log, All);

namespace
{
// No half extent of a fallen weapon's box is smaller.
constexpr double MinDropBoxHalfExtent = 2.0;
// Shorter horizontal offsets from the enemy to the box fling along the enemy's forward.
constexpr double MinFlingOffset = 1e-4;
// A spin point nearer the centre than this (squared) has no usable direction.
constexpr double MinSpinSizeSquared = 1e-4;

FNotifyEffectDescription Describe(const BodyPartEffect& Effect, bool bAttached)
{
    FNotifyEffectDescription Description;
    Description.Template = Effect.System;
    Description.bAttached = bAttached;
    Description.SocketName = Effect.Socket;
    Description.LocationOffset = Effect.LocationOffset;
    Description.RotationOffset = Effect.RotationOffset;
    return Description;
}

// Whether Bone is Ancestor or lies below it on the mesh's skeleton.
bool IsBoneAtOrBelow(const USkeletalMeshComponent& Mesh, FName Bone, int32 AncestorIndex)
{
    const USkeletalMesh* Asset = Mesh.GetSkinnedAsset();
    const USkeleton* Skeleton = Asset ? Asset->GetSkeleton() : nullptr;
    const int32 BoneIndex = Mesh.GetBoneIndex(Bone);
    // A socket or bone name the mesh does not know ends here, so such a weapon is not dropped.
    if (!Skeleton || BoneIndex == INDEX_NONE)
    {
        return false;
    }
    return BoneIndex == AncestorIndex || Skeleton->BoneIsChildOf(BoneIndex, AncestorIndex);
}
} // namespace

IMPLEMENT_CLASS(UBodyPartCutComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BodyParts, Edit);
    REFLECT_PROPERTY(Class, DroppedWeaponFlingSpeed, Edit);
}

UBodyPartCutComponent::UBodyPartCutComponent()
{
    // All work happens in the calls to cut and reset, so no tick is needed.
    PrimaryComponentTick.bCanEverTick = false;
}

UBodyPartCutComponent::UBodyPartCutComponent(const FObjectInitializer& ObjectInitializer)
    : UBodyPartCutComponent()
{
    (void)ObjectInitializer;
}

bool UBodyPartCutComponent::CutBodyPart(EBodyPart Part)
{
    // A part can be cut once until ResetBodyParts runs. A false result from here or from the check
    // for mesh and settings means nothing was changed.
    if (Part == EBodyPart::None || IsBodyPartCut(Part))
    {
        return false;
    }
    USkeletalMeshComponent* Mesh = GetOwnerMesh();
    const BodyPartCutSettings* Settings = BodyParts ? BodyParts->Parts.Find(Part) : nullptr;
    if (!Mesh || !Settings)
    {
        return false;
    }
    // Recorded before the weapons, effects and broadcast, so a listener of OnBodyPartCut that asks
    // for the same part again gets false.
    CutParts.Add(Part);
    // A missing bone is only logged. The blood, the effects and the broadcast still follow, but no
    // weapon drops, because DropWeaponsHeldBy needs the bone's index.
    if (Mesh->GetBoneIndex(Settings->HiddenBone) == INDEX_NONE)
    {
        UE_LOG(LogBodyPartCut, Warning, TEXT("%s: the mesh has no bone '%s' to hide for %s"),
               *GetNameSafe(GetOwner()), *Settings->HiddenBone.ToString(),
               *StaticEnum<EBodyPart>()->GetNameStringByValue(int64(Part)));
    }
    // PBO_None leaves the physics bodies of the hidden bones as they are.
    Mesh->HideBoneByName(Settings->HiddenBone, PBO_None);
    DropWeaponsHeldBy(*Mesh, Settings->HiddenBone);
    for (const TPair<FName, float>& Parameter : BodyParts->BloodMaterialParameters)
    {
        Mesh->SetScalarParameterValueOnMaterials(Parameter.Key, Parameter.Value);
    }
    SpawnCutEffects(*Mesh, *Settings);
    OnBodyPartCut.Broadcast(Part);
    return true;
}

void UBodyPartCutComponent::ResetBodyParts()
{
    USkeletalMeshComponent* Mesh = GetOwnerMesh();
    for (const DroppedWeapon& Drop : DroppedWeapons)
    {
        UStaticMeshComponent* Weapon = Drop.Weapon.Get();
        if (Mesh && Weapon)
        {
            // The weapon has to leave the box before the box is destroyed below. Snapping clears
            // its relative location and rotation, and the stored relative transform then restores
            // its exact place in the socket.
            Weapon->AttachToComponent(Mesh, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                                      Drop.Socket);
            Weapon->SetRelativeTransform(Drop.RelativeTransform);
        }
        if (UBoxComponent* Box = Drop.Box.Get())
        {
            Box->DestroyComponent();
        }
    }
    DroppedWeapons.Reset();
    if (Mesh && BodyParts)
    {
        for (EBodyPart Part : CutParts)
        {
            if (const BodyPartCutSettings* Settings = BodyParts->Parts.Find(Part))
            {
                Mesh->UnHideBoneByName(Settings->HiddenBone);
            }
        }
    }
    CutParts.Reset();
}

UBoxComponent* UBodyPartCutComponent::GetDropBox(const UStaticMeshComponent* Weapon) const
{
    for (const DroppedWeapon& Drop : DroppedWeapons)
    {
        // A null weapon is ruled out first, as it would otherwise match a record whose weapon no
        // longer exists.
        if (Weapon && Drop.Weapon.Get() == Weapon)
        {
            return Drop.Box.Get();
        }
    }
    return nullptr;
}

FVector UBodyPartCutComponent::RandomSpinAxis()
{
    // Draws points in a cube and keeps those inside the unit sphere, which makes all directions
    // equally likely; normalising every point would favour the corners. (0.9, 0.9, 0.9) has a
    // squared length of 2.43 and is drawn again, while (0.5, 0.5, 0.5) with 0.75 is kept. The
    // number of draws is limited, with straight up as the fallback.
    for (int32 Draw = 0; Draw < MaxSpinDraws; ++Draw)
    {
        // One draw per statement: the order of a constructor's arguments is unspecified.
        const double X = FMath::FRandRange(-1.0, 1.0);
        const double Y = FMath::FRandRange(-1.0, 1.0);
        const double Z = FMath::FRandRange(-1.0, 1.0);
        const FVector Point(X, Y, Z);
        const double SizeSquared = Point.SizeSquared();
        if (SizeSquared <= 1.0 && SizeSquared >= MinSpinSizeSquared)
        {
            return Point.GetSafeNormal();
        }
    }
    return FVector::UpVector;
}

USkeletalMeshComponent* UBodyPartCutComponent::GetOwnerMesh() const
{
    const AActor* Owner = GetOwner();
    if (const ACharacter* Character = Cast<ACharacter>(Owner))
    {
        return Character->GetMesh();
    }
    return Owner ? Owner->FindComponentByClass<USkeletalMeshComponent>() : nullptr;
}

void UBodyPartCutComponent::DropWeaponsHeldBy(USkeletalMeshComponent& Mesh, FName Bone)
{
    const int32 BoneIndex = Mesh.GetBoneIndex(Bone);
    if (BoneIndex == INDEX_NONE)
    {
        return;
    }
    // Dropping re-attaches the weapon to its box, which changes the mesh's children.
    const TArray<USceneComponent*> Children = Mesh.GetAttachChildren();
    for (USceneComponent* Child : Children)
    {
        UStaticMeshComponent* Weapon = Cast<UStaticMeshComponent>(Child);
        // Hidden weapons stay attached. The socket is resolved to its bone first, so a weapon in a
        // hand socket also drops when the cut is higher up the arm.
        if (IsValid(Weapon) && Weapon->IsVisible() &&
            IsBoneAtOrBelow(Mesh, Mesh.GetSocketBoneName(Weapon->GetAttachSocketName()), BoneIndex))
        {
            DropWeapon(Mesh, *Weapon);
        }
    }
}

void UBodyPartCutComponent::DropWeapon(USkeletalMeshComponent& Mesh, UStaticMeshComponent& Weapon)
{
    AActor* Owner = GetOwner();
    const FTransform& WeaponTransform = Weapon.GetComponentTransform();
    const UStaticMesh* StaticMesh = Weapon.GetStaticMesh();
    // Without a static mesh the bounds are a point, and the box falls back to the minimum half
    // extent on each axis.
    const FBox Bounds = StaticMesh ? StaticMesh->Bounds : FBox(FVector::ZeroVector, FVector::ZeroVector);
    // Absolute scale keeps a mirrored weapon's extent positive. An extent of (40, 3, 0.5) at scale
    // 2 becomes (80, 6, 1), and the minimum raises it to (80, 6, 2).
    const FVector HalfExtent = (Bounds.GetExtent() * WeaponTransform.GetScale3D().GetAbs())
                                   .ComponentMax(FVector(MinDropBoxHalfExtent));

    // The extent carries the weapon's scale already, so the box itself is unscaled.
    UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
    Box->SetBoxExtent(HalfExtent, false);
    // The box is centred on the mesh's bounds, which need not coincide with the weapon's pivot.
    Box->SetWorldTransform(
        FTransform(WeaponTransform.GetRotation(), WeaponTransform.TransformPosition(Bounds.GetCenter())));
    Box->SetCollisionObjectType(ECC_PhysicsBody);
    // Ignoring everything first and then blocking the two world channels lets the box land on the
    // scenery without pushing characters around.
    Box->SetCollisionResponseToAllChannels(ECR_Ignore);
    Box->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
    Box->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
    Box->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
    Box->RegisterComponent();

    // The socket and relative transform must be read before the attachment below, which replaces
    // both.
    DroppedWeapons.Add({&Weapon, Box, Weapon.GetAttachSocketName(), Weapon.GetRelativeTransform()});
    Weapon.AttachToComponent(Box, FAttachmentTransformRules::KeepWorldTransform);
    Box->SetSimulatePhysics(true);

    FVector Outward =
        Box->GetComponentLocation() - (Owner ? Owner->GetActorLocation() : Mesh.GetComponentLocation());
    // Only the horizontal offset decides the direction; the upward part is added below.
    Outward.Z = 0.0;
    if (Outward.Size() < MinFlingOffset)
    {
        Outward = Owner ? Owner->GetActorForwardVector() : Mesh.GetForwardVector();
    }
    // Half a unit of up on one unit of outward gives about (0.89, 0, 0.45), a throw roughly 27
    // degrees above the horizontal.
    const FVector Fling = (Outward.GetSafeNormal() + FVector::UpVector * 0.5).GetSafeNormal();
    Box->SetPhysicsLinearVelocity(Fling * DroppedWeaponFlingSpeed);
    // Two pi radians per second is one full turn per second.
    Box->SetPhysicsAngularVelocityInRadians(RandomSpinAxis() * UE_DOUBLE_TWO_PI);
}

void UBodyPartCutComponent::SpawnCutEffects(USkeletalMeshComponent& Mesh,
                                            const BodyPartCutSettings& Settings) const
{
    // The severed part is spawned unattached, while the stump's blood is attached and follows the
    // mesh.
    FNotifyEffects::Spawn(Describe(Settings.SeveredPart, false), &Mesh);
    FNotifyEffects::Spawn(Describe(Settings.StumpBlood, true), &Mesh);
    if (Settings.CutSound)
    {
        UGameplayStatics::PlaySoundAtLocation(&Mesh, Settings.CutSound,
                                              Mesh.GetBoneLocation(Settings.HiddenBone));
    }
}
