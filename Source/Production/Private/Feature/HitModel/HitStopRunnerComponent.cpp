#include "Feature/HitModel/HitStopRunnerComponent.h"

#include "Data/CurveFloat.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EHitStopType, "/Script/Production")
{
    Enum.Value(EHitStopType::None, "None");
    Enum.Value(EHitStopType::GlobalTime, "GlobalTime");
    Enum.Value(EHitStopType::LocalTime, "LocalTime");
    Enum.Value(EHitStopType::PlayRate, "PlayRate");
}

IMPLEMENT_STRUCT(HitStopCurve, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, HitStopType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Duration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Curve, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UHitStopRunnerComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitStopCurve, CPF_BlueprintVisible | CPF_Transient);
}

void UHitStopRunnerComponent::StartHitStop(const ::HitStopCurve& Curve)
{
    HitStopCurve = Curve;
    bRunning = true;
}

void UHitStopRunnerComponent::StopHitStop()
{
    bRunning = false;
}
