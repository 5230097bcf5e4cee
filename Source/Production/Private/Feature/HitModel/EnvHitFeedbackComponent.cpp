#include "Feature/HitModel/EnvHitFeedbackComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnvHitFeedbackComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SurfaceTag, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MinInterval, CPF_Edit | CPF_BlueprintVisible);
}

void UEnvHitFeedbackComponent::PlayFeedback(const FHitResult& HitResult)
{
    PlayedHits.Add(HitResult);
}
