// AStageRunOutcomeTrigger: a box placed in a stage level that ends the stage run when the player
// enters it: Victory completes the stage, Abandoned abandons the run, None and Failed fail it.
//
// Rules a caller must know:
// - It fires once, at the player's first entry during an active run; an entry without a run
//   leaves it armed. Anything but the player is ignored.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/StageRunTypes.h"
#include "GameFramework/Actor.h"

class UBoxComponent;
class UPrimitiveComponent;
struct FHitResult;

class PRODUCTION_API AStageRunOutcomeTrigger : public AActor
{
    DECLARE_CLASS(AStageRunOutcomeTrigger, AActor)
public:
    AStageRunOutcomeTrigger();

    UBoxComponent* TriggerBox = nullptr;
    EStageRunOutcome Outcome = EStageRunOutcome::Victory;

    bool IsTriggered() const { return bTriggered; }
    void HandleOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                       int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);

    void BeginPlay() override;

private:
    bool bTriggered = false;
};
