#include "Feature/Player/Component/QiDrainTrackComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UQiDrainTrackComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, QiDrainCheckRadius, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainCheckHeightUpper, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainCheckHeightLower, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetCheckShape, {"Radius", "HeightUpper", "HeightLower"}, FUNC_BlueprintCallable);
}
