// USlowTimeSubsystem: the one owner of the world's global time dilation and of the characters'
// custom time dilation. Witch time, aim bullet time, the custom time-dilation notify and hit stop
// all ask it instead of writing dilations themselves.
//
// Rules a caller must know:
// - Requests are kept in a priority list and only the first one acts; a requester holds at most
//   one request (a second EnableSlowTime of the same requester is ignored: disable first).
// - A first-priority request goes behind an acting WitchTime request; otherwise it restores the
//   acting one (its end values) and takes the front. The displaced request waits, keeps aging,
//   and acts again from its own time when it returns to the front.
// - An actor that should run at rate r while the world runs at g gets custom dilation r / g;
//   actors whose ISlowTimeInterface answers IsIgnoringSlowTime are left alone while they do.
// - Hit stop shares the dilations: the world takes the acting request's value, else the lowest
//   running global hit stop, else the value the last ended request restored (1.0 by default);
//   an actor's custom dilation is its slow-time value times its local hit stop. Each part is
//   removed by whoever set it, so ending one never undoes another.
// - Game thread only. Ticks only while slow time is enabled.
#pragma once

#include "CoreMinimal.h"
#include "Feature/TimeEffect/SlowTimeTypes.h"
#include "Subsystems/WorldSubsystem.h"

class AActor;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogSlowTime, Log, All);

class PRODUCTION_API USlowTimeSubsystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(USlowTimeSubsystem, UTickableWorldSubsystem)
public:
    // The subsystem of the context object's world, or null without a world.
    static USlowTimeSubsystem* Get(const UObject* WorldContextObject);

    void OnWorldBeginPlay(UWorld& InWorld) override;
    void Deinitialize() override;
    void Tick(float DeltaTime) override;
    bool IsTickable() const override;

    void EnableSlowTime(UObject* RequestObject, bool bIsFirstPriority,
                        const SlowTimeDataParameters& SlowTimeData);
    // Null ends every request.
    void DisableSlowTime(UObject* RequestObject);
    bool IsSlowTimeEnabled() const { return bSlowTimeEnabled; }
    ESlowTimeType GetSlowTimeType() const;
    bool HasSlowTimeRequest(const UObject* RequestObject) const;
    // Lists Actor in the requester's request at Dilation (its own rate whatever the world's).
    void AddSlowTimeActor(UObject* RequestObject, AActor* Actor, float Dilation);
    // The stored request of the requester, or null.
    const SlowTimeDataContainer* FindSlowTimeRequest(const UObject* RequestObject) const;
    const TArray<SlowTimeDataContainer>& GetRequests() const { return Requests; }

    // The player that SlowTimePlayer applies to; set at world begin play when not set before.
    void SetPlayer(AActor* InPlayer) { Player = InPlayer; }
    AActor* GetPlayer() const { return Player.Get(); }

    // ---- Shared dilation parts -----------------------------------------------------------------
    // The slow-time part of an actor's custom dilation (kept, and multiplied by its hit stop).
    void SetActorSlowTimeDilation(AActor* Actor, float Dilation);
    // A global hit stop of Owner holds the world at Dilation until cleared (the lowest one wins
    // while no slow-time request acts).
    void SetHitStopGlobalDilation(const UObject* Owner, float Dilation);
    void ClearHitStopGlobalDilation(const UObject* Owner);
    // A local hit stop multiplies Actor's custom dilation until cleared.
    void SetHitStopLocalDilation(AActor* Actor, float Dilation);
    void ClearHitStopLocalDilation(AActor* Actor);

    // The dilation a request's settings give at curve input T (steps of the acting request).
    static float ComputeWorldDilation(const SlowTimeDataParameters& Parameters, float T);
    static float ComputeActorDilation(const SlowTimeDataBase& Data, bool bUsingTimeRatioForCurve, float T);

private:
    // Index 0 is the acting request.
    TArray<SlowTimeDataContainer> Requests;
    bool bSlowTimeEnabled = false;
    TWeakObjectPtr<AActor> Player;

    struct FGlobalHitStop
    {
        TWeakObjectPtr<const UObject> Owner;
        float Dilation = 1.0f;
    };
    TArray<FGlobalHitStop> GlobalHitStops;
    TMap<TWeakObjectPtr<AActor>, float> ActorSlowTimeDilations;
    TMap<TWeakObjectPtr<AActor>, float> ActorHitStopDilations;
    // What the world holds while no request acts and no global hit stop runs.
    float RestingWorldDilation = 1.0f;
    // The value the acting request last gave the world, and whether it holds the world now.
    float SlowTimeWorldDilation = 1.0f;
    bool bWorldHeld = false;

    float CurveInput(const SlowTimeDataContainer& Request) const;
    void ComputeActingDilations(SlowTimeDataContainer& Request) const;
    void Restore(const SlowTimeDataContainer& Request);
    void AdvanceTime(SlowTimeDataContainer& Request, float DeltaTime) const;
    void ApplyActorDilation(AActor* Actor, float Dilation, float WorldDilation);
    void SetWorldDilationFromSlowTime(float Dilation);
    void ApplyWorldDilation();
    void ApplyActorCustomDilation(AActor* Actor);
    float GetWorldDilation() const;
    static bool IsIgnoringSlowTime(const AActor* Actor);
    static void WarnCurveless(const SlowTimeDataParameters& Parameters, const UObject* RequestObject);
};
