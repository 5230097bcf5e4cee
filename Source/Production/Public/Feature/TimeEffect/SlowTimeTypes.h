// The records of a slow-time request: how the world and chosen actors are slowed, and how a stored
// request keeps its own time. Requesters fill SlowTimeDataParameters and hand it to
// USlowTimeSubsystem::EnableSlowTime.
#pragma once

#include "Animation/AnimTypes.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UCurveFloat;

enum class ESlowTimeType : uint8
{
    Default = 0,
    WitchTime = 1,
};
DECLARE_ENUM(ESlowTimeType)

// How one actor is slowed: a constant, a blend from TimeDilation to EndTimeDilation, or a curve
// envelope. EndTimeDilation is also what the actor gets back when the request ends.
struct PRODUCTION_API SlowTimeDataBase
{
    DECLARE_STRUCT(SlowTimeDataBase)

    float TimeDilation = 1.0f;
    float EndTimeDilation = 1.0f;
    EAlphaBlendOption BlendOption = EAlphaBlendOption::Custom;
    UCurveFloat* SlowTimeCurve = nullptr;
    // The value computed on the last update.
    float CurrentTimeDilation = 1.0f;
};

// An actor slowed differently from the world by one request.
struct PRODUCTION_API SlowTimeActorData : public SlowTimeDataBase
{
    DECLARE_STRUCT(SlowTimeActorData, SlowTimeDataBase)

    TWeakObjectPtr<AActor> Actor;
};

// One request as its requester describes it.
struct PRODUCTION_API SlowTimeDataParameters
{
    DECLARE_STRUCT(SlowTimeDataParameters)

    // Seconds: the end time with bAutoDisableByDuration and the denominator of the time ratio.
    float SlowTimeDuration = 0.0f;
    float GlobalTimeDilation = 0.5f;
    float EndGlobalTimeDilation = 1.0f;
    EAlphaBlendOption GlobalBlendOption = EAlphaBlendOption::Custom;
    UCurveFloat* GlobalTimeDilationCurve = nullptr;
    TArray<SlowTimeActorData> SlowTimeCharacters;
    SlowTimeDataBase SlowTimePlayer;
    // Blend from the start to the end values by elapsed time / duration.
    bool bUsingTimeRatioForCurve = false;
    bool bAutoDisableByDuration = false;
    // Count the world's real (undilated) frame time instead of the dilated one.
    bool bUpdateTimeWithRealTime = false;
    ESlowTimeType SlowTimeType = ESlowTimeType::Default;
};

// One stored request.
struct PRODUCTION_API SlowTimeDataContainer
{
    DECLARE_STRUCT(SlowTimeDataContainer)

    SlowTimeDataParameters Parameters;
    // The requester: any object, not only actors.
    TWeakObjectPtr<UObject> RequestActor;
    float CurrentWorldDilation = 0.5f;
    float CurrentTime = 0.0f;
};
