/*
 * Spawns a mist attack at each listed socket when the animation reaches the notify. The work sits
 * in a static function that takes the mesh, class and sockets as arguments, so the ticking mist
 * notify state shares it without an instance of this class.
 */
#include "Feature/Hazard/Notify/NotifyMistAttack.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Hazard/MistAttackBulletBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyMistAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MistAttackClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Sockets, CPF_Edit | CPF_BlueprintVisible);
}

int32 UNotifyMistAttack::SpawnAtSockets(USkeletalMeshComponent* MeshComp, UClass* MistClass,
                                        const TArray<FName>& Sockets)
{
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (!Owner)
    {
        return 0;
    }
    int32 Spawned = 0;
    for (const FName Socket : Sockets)
    {
        const FTransform At(MeshComp->GetSocketRotation(Socket), MeshComp->GetSocketLocation(Socket));
        // Counts successes rather than attempts: three sockets with one failed spawn return 2.
        Spawned += AMistAttackBulletBase::SpawnMist(Owner->GetWorld(), MistClass, At, Owner) ? 1 : 0;
    }
    return Spawned;
}

void UNotifyMistAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                               const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    SpawnAtSockets(MeshComp, MistAttackClass.Get(), Sockets);
}
