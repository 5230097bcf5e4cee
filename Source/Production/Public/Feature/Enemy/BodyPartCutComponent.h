// UBodyPartCutComponent: severs an enemy's head, arms or legs on finishing hits and puts them back
// when the enemy is reset.
//
// Rules a caller must know:
// - A cut hides the part's bone on the owner's skinned mesh (the bones below it go too), lets the
//   visible static meshes held at those bones fall away in physics boxes of their own, raises the
//   blood parameters on the mesh's materials, spawns the severed-part and stump effects and plays
//   the cut sound. A part is cut once until ResetBodyParts.
// - ResetBodyParts puts the fallen weapons back at their sockets, destroys their boxes and shows
//   the bones again; the blood parameters stay as they are.
// - It never ticks.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "UObject/WeakObjectPtr.h"

class UBoxComponent;
class UDAEnemyBodyParts;
class USkeletalMeshComponent;
class UStaticMeshComponent;
struct BodyPartCutSettings;

// A part was cut (after its bone was hidden and its effects spawned).
DECLARE_MULTICAST_DELEGATE_OneParam(FOnBodyPartCut, EBodyPart);

class PRODUCTION_API UBodyPartCutComponent : public UActorComponent
{
    DECLARE_CLASS(UBodyPartCutComponent, UActorComponent)
public:
    UBodyPartCutComponent();
    explicit UBodyPartCutComponent(const FObjectInitializer& ObjectInitializer);

    UDAEnemyBodyParts* BodyParts = nullptr;
    // Speed of a fallen weapon's box as it leaves the body.
    float DroppedWeaponFlingSpeed = 250.0f;

    FOnBodyPartCut OnBodyPartCut;

    // False for None, a part already cut, an owner without a skinned mesh or a part without
    // settings.
    bool CutBodyPart(EBodyPart Part);
    void ResetBodyParts();
    bool IsBodyPartCut(EBodyPart Part) const { return CutParts.Contains(Part); }
    int32 GetNumDroppedWeapons() const { return DroppedWeapons.Num(); }
    // The box carrying a fallen weapon, or null.
    UBoxComponent* GetDropBox(const UStaticMeshComponent* Weapon) const;

    // A uniformly random direction of unit length for a fallen weapon's spin. The draw is
    // repeated while the point falls outside the unit ball or too near its centre, at most
    // MaxSpinDraws times; then the spin is about up.
    static FVector RandomSpinAxis();
    static constexpr int32 MaxSpinDraws = 16;

private:
    struct DroppedWeapon
    {
        TWeakObjectPtr<UStaticMeshComponent> Weapon;
        TWeakObjectPtr<UBoxComponent> Box;
        FName Socket;
        FTransform RelativeTransform;
    };

    USkeletalMeshComponent* GetOwnerMesh() const;
    // The visible static meshes attached to the mesh at the bone or below it.
    void DropWeaponsHeldBy(USkeletalMeshComponent& Mesh, FName Bone);
    void DropWeapon(USkeletalMeshComponent& Mesh, UStaticMeshComponent& Weapon);
    void SpawnCutEffects(USkeletalMeshComponent& Mesh, const BodyPartCutSettings& Settings) const;

    TArray<EBodyPart> CutParts;
    TArray<DroppedWeapon> DroppedWeapons;
};
