/*
 * Sets one speed on the spline movement components it can find, then optionally starts a montage
 * on the controlled pawn. The components come from a search in three stages: the blackboard actor,
 * the pawn itself, then the whole world, and the first stage with a match ends it. Everything
 * happens inside one execute call, which returns success even when nothing was found, so a tree
 * must not read the result as proof that a speed changed.
 */
#include "Feature/EnemyBehavior/Task/BTTask_ModifySplineSpeed.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Traversal/SplineMovementComponent.h"
#include "GameFramework/Character.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTask_ModifySplineSpeed, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TargetActorKey, Edit);
    REFLECT_PROPERTY(Class, AllowedActorClass, Edit);
    REFLECT_PROPERTY(Class, TargetSpeed, Edit);
    REFLECT_PROPERTY(Class, BossMontageToPlay, Edit);
}

namespace
{
void PostDebugMessage(const FString& Message)
{
    // GEngine can be null, for example very early in startup. Key -1 adds a new line on screen
    // instead of replacing an earlier message.
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Yellow, Message);
    }
}
} // namespace

UBTTask_ModifySplineSpeed::UBTTask_ModifySplineSpeed()
{
    // The default class matches the key filter below; clearing it later lets the search accept any
    // actor class from the blackboard.
    AllowedActorClass = AAttackableActorBase::StaticClass();
    TargetActorKey.AddObjectFilter(AAttackableActorBase::StaticClass());
}

FString UBTTask_ModifySplineSpeed::GetStaticDescription() const
{
    // With no key selected the node text names the fallback search, which is what execution then
    // goes straight to.
    const FString KeyName = TargetActorKey.SelectedKeyName.IsNone() ? FString(TEXT("Pawn / World Search"))
                                                                    : TargetActorKey.SelectedKeyName.ToString();
    const FString ClassName = AllowedActorClass ? AllowedActorClass->GetName() : FString(TEXT("AActor"));
    return FString::Printf(TEXT("Set SplineMovement speed to %.1f on '%s' [%s] (instant, fire-and-forget)"),
                           TargetSpeed, *KeyName, *ClassName);
}

// Only the world stage can return more than one component; the two stages before it return as soon
// as they have one.
TArray<USplineMovementComponent*> UBTTask_ModifySplineSpeed::CollectSplineComponents(UBehaviorTreeComponent& OwnerComp,
                                                                                     APawn* Pawn) const
{
    TArray<USplineMovementComponent*> Found;
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    if (Blackboard && !TargetActorKey.SelectedKeyName.IsNone())
    {
        AActor* Actor = Cast<AActor>(Blackboard->GetValueAsObject(TargetActorKey.SelectedKeyName));
        // The class check applies to the blackboard actor alone. An actor that is unset, of
        // another class or without the component does not fail the task; the search moves on to
        // the pawn.
        if (Actor && (!AllowedActorClass || Actor->IsA(AllowedActorClass)))
        {
            if (USplineMovementComponent* Component = Actor->FindComponentByClass<USplineMovementComponent>())
            {
                Found.Add(Component);
                return Found;
            }
        }
    }
    if (Pawn)
    {
        if (USplineMovementComponent* Component = Pawn->FindComponentByClass<USplineMovementComponent>())
        {
            Found.Add(Component);
            return Found;
        }
    }
    // Without a pawn the tree component still supplies a world for the last stage.
    UWorld* World = Pawn ? Pawn->GetWorld() : OwnerComp.GetWorld();
    if (!World)
    {
        return Found;
    }
    // This visits every actor in the world, so its cost grows with the level. It takes one
    // component per actor, even from an actor that carries several.
    for (TActorIterator<AActor> It(World); It; ++It)
    {
        if (USplineMovementComponent* Component = (*It)->FindComponentByClass<USplineMovementComponent>())
        {
            Found.AddUnique(Component);
        }
    }
    return Found;
}

EBTNodeResult::Type UBTTask_ModifySplineSpeed::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*,
                                                             AAIController* OwnerController, APawn* ControlledPawn)
{
    AAIController* Controller = OwnerController ? OwnerController : OwnerComp.GetAIOwner();
    // The pawn may still be null after both fallbacks; the steps below that need one check for it,
    // and the speed change works without it.
    APawn* Pawn = ControlledPawn ? ControlledPawn : Controller ? Controller->GetPawn() : nullptr;
    ACharacter* Character = Cast<ACharacter>(Pawn);
    // Capsule collision is switched on whether or not a component is found later, and this task
    // does not put the earlier mode back.
    if (Character && Character->GetCapsuleComponent())
    {
        Character->GetCapsuleComponent()->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
    }
    int32 Changed = 0;
    for (USplineMovementComponent* Component : CollectSplineComponents(OwnerComp, Pawn))
    {
        // A component already being torn down is skipped and left out of the count, so the message
        // reports just the ones that were given the speed.
        if (Component && !Component->IsBeingDestroyed())
        {
            Component->SetSpeed(TargetSpeed);
            ++Changed;
        }
    }
    if (Changed > 0)
    {
        PostDebugMessage(
            FString::Printf(TEXT("Spline speed task: Successfully modified %d SplineMovement component(s)!"), Changed));
    }
    else
    {
        PostDebugMessage(FString::Printf(TEXT("[ModifySplineSpeed][%s] %s"), *GetNodeName(),
                                         TEXT("No USplineMovementComponent found to modify (finishing anyway).")));
    }
    if (BossMontageToPlay && Pawn)
    {
        // A character hands over its main mesh directly; any other pawn is searched for its first
        // skeletal mesh.
        USkeletalMeshComponent* Mesh =
            Character ? Character->GetMesh() : Pawn->FindComponentByClass<USkeletalMeshComponent>();
        if (UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr)
        {
            // The montage is started and left to play; the task finishes without waiting for it.
            AnimInstance->Montage_Play(BossMontageToPlay, 1.0f);
        }
    }
    PostDebugMessage(TEXT("Spline speed task: Task successfully FINISHED and released AI!"));
    return EBTNodeResult::Succeeded;
}
