/*
 * A trigger box that asks the level script to load a list of levels when a player character
 * enters. Depending on bDestroyAfterLoadSuccess it is finished right after the requests, or waits
 * for the level script's success delegate and then raises its own. In both cases
 * bIsDestroyAfterTriggered decides whether the box is destroyed at the end.
 */
#include "Feature/Level/LoadStreamLevelTriggerBox.h"

#include "Components/ShapeComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Level/LoadStreamLevelTriggerBox.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ALoadStreamLevelTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsDestroyAfterTriggered, Edit);
    REFLECT_PROPERTY(Class, LevelToLoads, Edit);
    REFLECT_PROPERTY(Class, bDestroyAfterLoadSuccess, Edit);
    REFLECT_PROPERTY(Class, OnLoadSuccessDelegate, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(
        Class, OnBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
    // Registered because the level script's dynamic delegate finds it by name.
    REFLECT_FUNCTION(Class, OnLoadSuccess, {});
}

ALoadStreamLevelTriggerBox::ALoadStreamLevelTriggerBox()
{
    GetCollisionComponent()->SetCollisionProfileName(FName(ALoadStreamLevelTriggerBox::CollisionProfileName),
                                                     false);
}

void ALoadStreamLevelTriggerBox::BeginPlay()
{
    Super::BeginPlay();
    if (UShapeComponent* Shape = GetCollisionComponent())
    {
        Shape->OnComponentBeginOverlap.AddUniqueDynamic(this, &ALoadStreamLevelTriggerBox::OnBeginOverlap);
    }
}

void ALoadStreamLevelTriggerBox::OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                                UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                                bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    UWorld* World = GetWorld();
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    // Cast only when there is both a world and a player, so the single null check below covers
    // three cases: no world, not a player, or a level script of another class.
    ALevelScriptActorBase* LevelScript =
        World && Player ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    if (!LevelScript)
    {
        return;
    }
    // Walks a copy, so code run by OnLoadLevel can change the list without breaking the loop.
    for (const TSoftObjectPtr<UWorld>& Level : TArray<TSoftObjectPtr<UWorld>>(LevelToLoads))
    {
        LevelScript->OnLoadLevel(Level, ELevelLoadOperation::Load, Player, true, StreamingDelay, true);
    }
    // Despite its name, this flag only selects waiting. With it set and bIsDestroyAfterTriggered
    // off, the box reports the success and stays; with both set, it is destroyed after the report;
    // with only the other set, it goes at once and OnLoadSuccessDelegate is not raised.
    if (bDestroyAfterLoadSuccess)
    {
        LevelScript->OnLoadSuccessDelegate.AddUniqueDynamic(this, &ALoadStreamLevelTriggerBox::OnLoadSuccess);
        return;
    }
    if (bIsDestroyAfterTriggered)
    {
        Destroy();
    }
}

void ALoadStreamLevelTriggerBox::OnLoadSuccess()
{
    if (UWorld* World = GetWorld())
    {
        if (ALevelScriptActorBase* LevelScript = Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()))
        {
            // Removed before the broadcast, so later successes of the same level script, perhaps
            // for other levels, do not report again. A new overlap binds it anew.
            LevelScript->OnLoadSuccessDelegate.RemoveDynamic(this,
                                                             &ALoadStreamLevelTriggerBox::OnLoadSuccess);
        }
    }
    OnLoadSuccessDelegate.Broadcast();
    if (bIsDestroyAfterTriggered)
    {
        // Follows the broadcast, so listeners are called while the box is not yet destroyed.
        Destroy();
    }
}
