/*
 * Ends the active run with a preset outcome when a player character enters a box. BeginPlay binds
 * the overlap event, and HandleOverlap filters out other actors and then calls the subsystem
 * method that matches Outcome. The trigger fires once: bTriggered stays set after the first
 * overlap that counts.
 */
#include "Feature/StageRunBehavior/World/StageRunOutcomeTrigger.h"

#include "Components/BoxComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AStageRunOutcomeTrigger, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TriggerBox, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Outcome, CPF_Edit);
    REFLECT_FUNCTION(
        Class, HandleOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
}

AStageRunOutcomeTrigger::AStageRunOutcomeTrigger()
{
    PrimaryActorTick.bCanEverTick = false;
    TriggerBox = CreateDefaultSubobject<UBoxComponent>(TEXT("TriggerBox"));
    SetRootComponent(TriggerBox);
    // Extents are half sizes, so the box measures 400 units along each side.
    TriggerBox->SetBoxExtent(FVector(200.0, 200.0, 200.0));
    TriggerBox->SetCollisionProfileName(FName(TEXT("DefaultProjectile")));
    // Must follow the profile, which brings its own responses; set the other way round, the
    // profile would replace the overlap-all setting.
    TriggerBox->SetCollisionResponseToAllChannels(ECR_Overlap);
    TriggerBox->SetGenerateOverlapEvents(true);
    TriggerBox->ShapeColor = FColor(255, 255, 0, 255);
    TriggerBox->SetHiddenInGame(false, true);
}

void AStageRunOutcomeTrigger::BeginPlay()
{
    Super::BeginPlay();
    // Bound uniquely, so a repeated BeginPlay does not add the handler again.
    TriggerBox->OnComponentBeginOverlap.AddUniqueDynamic(this, &AStageRunOutcomeTrigger::HandleOverlap);
}

void AStageRunOutcomeTrigger::HandleOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                            UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                                            const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    if (bTriggered || !Cast<ACharacterPlayerBase>(OtherActor))
    {
        return;
    }
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // Leaving here keeps bTriggered false, so a player who enters before a run starts does not use
    // up the trigger.
    if (!StageRun || !StageRun->IsRunActive())
    {
        return;
    }
    // Set before the subsystem is called, so another overlap raised while the run is ending is
    // ignored.
    bTriggered = true;
    switch (Outcome)
    {
    case EStageRunOutcome::Victory:
        StageRun->CompleteStage();
        break;
    case EStageRunOutcome::Abandoned:
        StageRun->AbandonRun();
        break;
    // None counts as a failure, so a trigger whose outcome is None still ends the run.
    case EStageRunOutcome::None:
    case EStageRunOutcome::Failed:
        StageRun->FailRun();
        break;
    }
}
