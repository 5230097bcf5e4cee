#include "Feature/Character/NotifyStateEventName.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyStateEventName, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EventName, CPF_Edit | CPF_BlueprintVisible);
}
