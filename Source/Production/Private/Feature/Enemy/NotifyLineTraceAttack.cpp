/*
 * Makes an enemy's attack a single line trace from its own location towards its attacking target,
 * fired at a set moment of an animation. The first blocking hit goes to the enemy together with
 * the damage setting of the notify. Which object types stop the line is decided for each trace,
 * from an editable list and the target's own type.
 */
#include "Feature/Enemy/NotifyLineTraceAttack.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyLineTraceAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ObstacleLineTraceQuery, Edit);
    REFLECT_PROPERTY(Class, TraceChannel, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
}

IMPLEMENT_CLASS(UNotifyStateDebugDrawLineTrace, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ObstacleLineTraceQuery, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyLineTraceAttack::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    ACharacterAIBase* Enemy = MeshComp ? Cast<ACharacterAIBase>(MeshComp->GetOwner()) : nullptr;
    const UWorld* World = Enemy ? Enemy->GetWorld() : nullptr;
    if (!World)
    {
        return;
    }
    const AActor* Target = Enemy->GetAttackingTarget();
    const FVector Start = Enemy->GetActorLocation();
    const FVector End = Target ? Target->GetActorLocation() : FVector::ZeroVector;
    // Only the listed object types and the target's own type answer the line, and they block it:
    // the first blocking hit is the attack's.
    FCollisionResponseParams Responses(ECR_Ignore);
    for (const ECollisionChannel Type : ObstacleLineTraceQuery)
    {
        Responses.CollisionResponse.SetResponse(Type, ECR_Block);
    }
    // The target's type is read from its root component at run time, so it blocks the line even if
    // the list leaves it out. A root that is not a primitive adds nothing.
    if (const auto* TargetBody = Target ? Cast<UPrimitiveComponent>(Target->GetRootComponent()) : nullptr)
    {
        Responses.CollisionResponse.SetResponse(TargetBody->GetCollisionObjectType(), ECR_Block);
    }
    // The false asks for simple collision, not per-triangle. The enemy is ignored because the line
    // starts inside it.
    const FCollisionQueryParams Params(FName(TEXT("NotifyLineTraceAttack")), false, Enemy);
    FHitResult Hit;
    // A body's own response to TraceChannel counts as well: the engine takes the weaker of the
    // two, so a body that ignores the channel is not hit.
    if (World->LineTraceSingleByChannel(Hit, Start, End, TraceChannel, Params, Responses) && Hit.bBlockingHit)
    {
        // The hit may be an obstacle in front of the target; it is passed on without telling the
        // two apart.
        Enemy->OnAttackTraceHit(Hit, DamageCalculation);
    }
}
