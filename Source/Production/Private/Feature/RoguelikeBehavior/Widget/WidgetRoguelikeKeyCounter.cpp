/*
 * Keeps a text in step with the number of keys in the current run. It listens to the subsystem's
 * OnRunKeysChanged between construct and destruct, and each call reads the count afresh, writes it
 * to the text block and forwards it to a script event.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeKeyCounter.h"

#include "Components/TextBlock.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeKeyCounter, "/Script/Production")
{
    REFLECT_PROPERTY(Class, KeyCountText, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, HandleRunKeysChanged, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnKeyCountChanged, {"KeyCount"}, FUNC_BlueprintEvent);
}

void UWidgetRoguelikeKeyCounter::NativeConstruct()
{
    Super::NativeConstruct();
    if (URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        Roguelike->OnRunKeysChanged.AddUniqueDynamic(this, &UWidgetRoguelikeKeyCounter::HandleRunKeysChanged);
    }
    // Called by hand once, because the event does not tell the count that was there before
    // binding.
    HandleRunKeysChanged();
}

void UWidgetRoguelikeKeyCounter::NativeDestruct()
{
    if (URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        Roguelike->OnRunKeysChanged.RemoveDynamic(this, &UWidgetRoguelikeKeyCounter::HandleRunKeysChanged);
    }
    Super::NativeDestruct();
}

void UWidgetRoguelikeKeyCounter::HandleRunKeysChanged()
{
    const URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    // Without a subsystem the counter shows 0.
    const int32 Keys = Roguelike ? Roguelike->GetRunKeys() : 0;
    if (KeyCountText)
    {
        KeyCountText->SetText(FText::AsNumber(Keys));
    }
    // Sent even when there is no KeyCountText, so a script can draw the count by itself.
    OnKeyCountChanged(Keys);
}

void UWidgetRoguelikeKeyCounter::OnKeyCountChanged(int32 KeyCount)
{
    DispatchScriptEvent(this, TEXT("OnKeyCountChanged"), KeyCount);
}
