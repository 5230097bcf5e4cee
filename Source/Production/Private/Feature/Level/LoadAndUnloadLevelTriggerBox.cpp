/*
 * A trigger box that, when a player character enters, requests loading, unloading and hiding for
 * three lists of levels and destroys a list of actors. BeginPlay binds the overlap event,
 * OnBeginOverlap filters out anything but players, and LoadAndUnloadLevel does the work;
 * Blueprints can also call that directly. Unless bDestroyAfterTriggered is set the box stays, and
 * each new overlap by a player repeats the whole sequence.
 */
#include "Feature/Level/LoadAndUnloadLevelTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Level/LevelOperations.h"
#include "Feature/Level/LoadStreamLevelTriggerBox.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ALoadAndUnloadLevelTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bDestroyAfterTriggered, Edit);
    REFLECT_PROPERTY(Class, LoadUnloadDelayTime, Edit);
    REFLECT_PROPERTY(Class, bCollectGarbage, Edit);
    REFLECT_PROPERTY(Class, LevelToLoads, Edit);
    REFLECT_PROPERTY(Class, LevelToUnLoads, Edit);
    REFLECT_PROPERTY(Class, LevelToHides, Edit);
    REFLECT_PROPERTY(Class, ActorsToDestroy, Edit);
    // Dynamic delegates find their target by function name, so the handler bound in BeginPlay has
    // to be registered here.
    REFLECT_FUNCTION(
        Class, OnBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    REFLECT_FUNCTION(Class, LoadAndUnloadLevel, {"PlayerCharacter"}, FUNC_BlueprintCallable);
}

ALoadAndUnloadLevelTriggerBox::ALoadAndUnloadLevelTriggerBox()
{
    // Uses the profile name kept by the load trigger box, so a change there applies here too. The
    // false skips an overlap update.
    GetCollisionComponent()->SetCollisionProfileName(FName(ALoadStreamLevelTriggerBox::CollisionProfileName),
                                                     false);
}

void ALoadAndUnloadLevelTriggerBox::BeginPlay()
{
    Super::BeginPlay();
    if (UShapeComponent* Shape = GetCollisionComponent())
    {
        // The unique form keeps a single binding, so one overlap leads to one call.
        Shape->OnComponentBeginOverlap.AddUniqueDynamic(this, &ALoadAndUnloadLevelTriggerBox::OnBeginOverlap);
    }
}

void ALoadAndUnloadLevelTriggerBox::OnBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                   AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                   int32 OtherBodyIndex, bool bFromSweep,
                                                   const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    if (GetWorld())
    {
        if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor))
        {
            LoadAndUnloadLevel(Player);
        }
    }
}

void ALoadAndUnloadLevelTriggerBox::LoadAndUnloadLevel(ACharacterPlayerBase* PlayerCharacter)
{
    UWorld* World = GetWorld();
    // The table refers to the member arrays without copying them and fixes the order: loads are
    // requested first, then unloads, then hides. Delay, garbage collection flag and player are the
    // same for all three.
    const struct
    {
        const TArray<TSoftObjectPtr<UWorld>>& Levels;
        ELevelLoadOperation Operation;
    } Steps[] = {{LevelToLoads, ELevelLoadOperation::Load},
                 {LevelToUnLoads, ELevelLoadOperation::Unload},
                 {LevelToHides, ELevelLoadOperation::Hide}};
    for (const auto& Step : Steps)
    {
        FLevelOperations::LoadLevelsOperation(World, Step.Levels, Step.Operation, false, LoadUnloadDelayTime,
                                              bCollectGarbage, PlayerCharacter);
    }
    // Walks a copy, because destroying an actor runs its end-of-play code, which could change the
    // list.
    for (const TSoftObjectPtr<AActor>& Entry : TArray<TSoftObjectPtr<AActor>>(ActorsToDestroy))
    {
        // A soft pointer gives null for an actor that is not in memory, for instance because its
        // level is not loaded; such entries are skipped and not loaded just to be destroyed.
        if (AActor* Actor = Entry.Get(); IsValid(Actor))
        {
            Actor->Destroy();
        }
    }
    if (bDestroyAfterTriggered)
    {
        // Comes last, as the lists and settings read above belong to this actor.
        Destroy();
    }
}
