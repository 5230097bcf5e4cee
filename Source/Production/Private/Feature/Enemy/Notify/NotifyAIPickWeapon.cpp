/*
 * Lets an enemy take the nearest suitable weapon into its left hand at a set moment of an
 * animation. The notify checks the left hand first, then searches a sphere around the enemy and
 * hands the winner to PickWeapon. The object types and the radius of the search are editable on
 * the notify.
 */
#include "Feature/Enemy/Notify/NotifyAIPickWeapon.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Weapon/PickableWeapon.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyAIPickWeapon, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TraceQueries, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PickRadius, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// The search starts from this distance: a weapon farther away is never taken.
constexpr double NoWeaponDistance = 1000000.0;
} // namespace

APickableWeapon* UNotifyAIPickWeapon::FindNearestPickableWeapon(const ACharacterAIBase& Enemy) const
{
    UWorld* World = Enemy.GetWorld();
    const FCollisionObjectQueryParams Types(TraceQueries);
    // An empty TraceQueries list gives invalid query parameters, so no search is made and no
    // weapon is found.
    if (!World || !Types.IsValid())
    {
        return nullptr;
    }
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, Enemy.GetActorLocation(), FQuat::Identity, Types,
                                    FCollisionShape::MakeSphere(PickRadius), FCollisionQueryParams());
    APickableWeapon* Best = nullptr;
    double BestDistance = NoWeaponDistance;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        APickableWeapon* Weapon = Cast<APickableWeapon>(Overlap.GetActor());
        // The enemy has its own say on each weapon, so a nearer one that it refuses does not hide
        // a farther one that it accepts.
        if (!Weapon || !Enemy.CanPickWeapon(Weapon))
        {
            continue;
        }
        const double Distance = FVector::Dist(Enemy.GetActorLocation(), Weapon->GetActorLocation());
        // The strict comparison keeps the earlier result on a tie and makes repeated overlaps of
        // one weapon harmless: for 300, 120 and 120 the second is kept.
        if (Distance < BestDistance)
        {
            Best = Weapon;
            BestDistance = Distance;
        }
    }
    return Best;
}

void UNotifyAIPickWeapon::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                 const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    // Only a left hand of type Hand may pick, so a weapon type already set there is not replaced.
    if (!Enemy || Enemy->WeaponTypeLeftHanded != EAIWeaponType::Hand)
    {
        return;
    }
    if (APickableWeapon* Weapon = FindNearestPickableWeapon(*Enemy))
    {
        bool bPicked = false;
        Enemy->PickWeapon(EAIWeaponHanded::LeftHanded, Weapon, bPicked);
    }
}
