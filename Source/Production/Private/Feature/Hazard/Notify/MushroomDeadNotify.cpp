/*
 * Calls Dead on the AMushroom that owns the animated mesh when playback reaches this notify; a
 * null mesh or an owner of another class is skipped.
 */
#include "Feature/Hazard/Notify/MushroomDeadNotify.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Projectile/Mushroom.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UMushroomDeadNotify, "/Script/Production") {}

void UMushroomDeadNotify::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                             const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (AMushroom* Mushroom = MeshComp ? Cast<AMushroom>(MeshComp->GetOwner()) : nullptr)
    {
        Mushroom->Dead();
    }
}
