// UTurnActorToTargetComponent: turns an actor that enters its owner's trigger volume toward a
// target actor (and, when asked, the target back toward it) over a short time.
//
// Rules a caller must know:
// - On a trigger actor, begin play binds OnActorOverlapped and OnActorEndOverlapped to the
//   trigger's collision volume; elsewhere content binds them to a trigger of its choice.
// - One actor is held at a time; others entering meanwhile are ignored.
// - Ticks only while a turn runs; alpha grows by TurnToSpeedRatio per second of world time.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UPrimitiveComponent;
struct FHitResult;

class UTurnActorToTargetComponent : public UActorComponent
{
    DECLARE_CLASS(UTurnActorToTargetComponent, UActorComponent)
public:
    UTurnActorToTargetComponent();
    explicit UTurnActorToTargetComponent(const FObjectInitializer& ObjectInitializer);

    // What the turned actor faces.
    TWeakObjectPtr<AActor> TargetActor;
    // TargetActor also turns to face the turned actor.
    bool bIsBothTurnToEachOther = false;
    // Alpha gained per second.
    float TurnToSpeedRatio = 1.0f;

    void OnActorOverlapped(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                           UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                           const FHitResult& SweepResult);
    void OnActorEndOverlapped(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                              UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    // Starts turning the actor held now.
    void TurnPlayerToTarget();

    AActor* GetTurnedActor() const { return TurnedActor.Get(); }
    bool IsTurning() const { return bIsTurning; }
    float GetAlpha() const { return Alpha; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void StartTurn();
    static void TurnToward(AActor& Turned, const AActor& Target, float InAlpha);

    TWeakObjectPtr<AActor> TurnedActor;
    float Alpha = 0.0f;
    bool bIsTurning = false;
};
