#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeKeyCounter.h"

#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeKeyCounter, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleRunKeysChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnKeyCountChanged, {"KeyCount"}, FUNC_BlueprintEvent);
}

void UWidgetRoguelikeKeyCounter::HandleRunKeysChanged()
{
    const URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    OnKeyCountChanged(Roguelike ? Roguelike->GetRunKeys() : 0);
}

void UWidgetRoguelikeKeyCounter::OnKeyCountChanged(int32 KeyCount)
{
    DispatchScriptEvent(this, TEXT("OnKeyCountChanged"), KeyCount);
}
