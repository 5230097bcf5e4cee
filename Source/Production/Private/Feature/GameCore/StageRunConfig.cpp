#include "Feature/GameCore/StageRunConfig.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunConfig, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MaxCharmSlots, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InitialCharmSlots, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharmSlotUnlockThresholds, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PermanentPickThreshold, CPF_Edit | CPF_BlueprintVisible);
}
