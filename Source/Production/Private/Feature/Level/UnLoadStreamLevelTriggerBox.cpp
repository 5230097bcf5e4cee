/*
 * A trigger box that asks the level script to unload a list of levels when a player character
 * enters. BeginPlay binds the overlap event, and BeginOverlap ignores other actors and sends one
 * unload request per level. It does not wait for the unloading: with bIsDestroyAfterTriggered set,
 * the box goes right after the requests.
 */
#include "Feature/Level/UnLoadStreamLevelTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Level/LoadStreamLevelTriggerBox.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AUnLoadStreamLevelTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsDestroyAfterTriggered, Edit);
    REFLECT_PROPERTY(Class, LevelToUnLoads, Edit);
    // The name registered here must be that of the method bound in BeginPlay, since the delegate
    // calls by name.
    REFLECT_FUNCTION(
        Class, BeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
}

AUnLoadStreamLevelTriggerBox::AUnLoadStreamLevelTriggerBox()
{
    // Shares the load trigger box's profile, so both kinds of box are set up to collide alike.
    GetCollisionComponent()->SetCollisionProfileName(FName(ALoadStreamLevelTriggerBox::CollisionProfileName),
                                                     false);
}

void AUnLoadStreamLevelTriggerBox::BeginPlay()
{
    Super::BeginPlay();
    if (UShapeComponent* Shape = GetCollisionComponent())
    {
        Shape->OnComponentBeginOverlap.AddUniqueDynamic(this, &AUnLoadStreamLevelTriggerBox::BeginOverlap);
    }
}

void AUnLoadStreamLevelTriggerBox::BeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                                UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                                bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    if (!Player)
    {
        return;
    }
    UWorld* World = GetWorld();
    // Walks a copy, since OnLoadLevel runs other code that could change the list during the loop.
    for (const TSoftObjectPtr<UWorld>& Level : TArray<TSoftObjectPtr<UWorld>>(LevelToUnLoads))
    {
        // Looked up for every level, so each request goes to the level script the world has at
        // that moment.
        if (ALevelScriptActorBase* LevelScript =
                World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr)
        {
            // The delay is the constant of the load trigger box, so loads and unloads started by
            // the two boxes use the same one.
            LevelScript->OnLoadLevel(Level, ELevelLoadOperation::Unload, Player, true,
                                     ALoadStreamLevelTriggerBox::StreamingDelay, true);
        }
    }
    if (bIsDestroyAfterTriggered)
    {
        Destroy();
    }
}
