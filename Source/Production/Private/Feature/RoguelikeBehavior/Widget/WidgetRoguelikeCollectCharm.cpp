/*
 * Passes the tag of a collected charm on to the ShowInfo script event, which does the display; no
 * state is kept here.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeCollectCharm.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeCollectCharm, "/Script/Production")
{
    REFLECT_FUNCTION(Class, ShowInfo, {"CollectCharmTag"}, FUNC_BlueprintCallable | FUNC_BlueprintEvent);
}

void UWidgetRoguelikeCollectCharm::ShowInfo(FGameplayTag CollectCharmTag)
{
    DispatchScriptEvent(this, TEXT("ShowInfo"), CollectCharmTag);
}
