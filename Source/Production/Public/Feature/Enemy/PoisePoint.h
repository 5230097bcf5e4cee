// UPoisePoint: an enemy's poise gauge. Poise damage accumulates in PoisePoint (0..100); after a
// pause (PoisePointPauseTime, up to 1 second) the gauge decays by PoisePointRegenerationSpeed per
// second. UAIPoisePoint keeps the pause full while its enemy attacks, reels or has its guard broken,
// so the gauge only decays once the enemy is at rest.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/FloatVariable.h"
#include "UObject/Object.h"

class PRODUCTION_API UPoisePoint : public UObject
{
    DECLARE_CLASS(UPoisePoint, UObject)
public:
    UPoisePoint();

    FloatVariable PoisePoint;
    FloatVariable PoisePointPauseTime;
    float PoisePointRegenerationSpeed = 1.0f;

    FloatVariable& GetPoisePoint() { return PoisePoint; }
    FloatVariable& GetPoisePointPauseTime() { return PoisePointPauseTime; }
    float GetPoisePointRegeneration() const { return PoisePointRegenerationSpeed; }
    void SetPoisePointRegeneration(float Value) { PoisePointRegenerationSpeed = Value; }
    // Both gauges to their minimum.
    void ResetValue();

    // Decays once the pause has run out, else counts the pause down; then AfterPoiseUpdate.
    virtual void UpdatePoise(float DeltaTime);
    virtual void DecayPoise(float DeltaTime);
    virtual void CountDownPause(float DeltaTime);
    virtual void AfterPoiseUpdate(float DeltaTime) { (void)DeltaTime; }
};

class PRODUCTION_API UAIPoisePoint : public UPoisePoint
{
    DECLARE_CLASS(UAIPoisePoint, UPoisePoint)
public:
    // The outer enemy in Action, Hurt or GuardBreak fills the pause again.
    void AfterPoiseUpdate(float DeltaTime) override;
};
