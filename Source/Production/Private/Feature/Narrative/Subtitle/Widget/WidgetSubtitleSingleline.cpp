/*
 * Passes the subsystem's current speaker name and subtitle text on to a script event. The native
 * handler is what the delegate calls, and it hands both texts unchanged to the event that script
 * implements. Subscription starts in the bind hook and ends in the unbind hook.
 */
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleSingleline.h"

#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetSubtitleSingleline, "/Script/Production", CLASS_Abstract)
{
    REFLECT_FUNCTION(Class, OnSubtitleTextChanged, {"Name", "Text"});
    REFLECT_FUNCTION(Class, OnEventSubtitleTextChanged, {"Name", "Text"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetSubtitleSingleline::OnSubtitleTextChanged(const FText& Name, const FText& Text)
{
    OnEventSubtitleTextChanged(Name, Text);
}

void UWidgetSubtitleSingleline::OnEventSubtitleTextChanged(const FText& Name, const FText& Text)
{
    DispatchScriptEvent(this, TEXT("OnEventSubtitleTextChanged"), Name, Text);
}

void UWidgetSubtitleSingleline::BindToSubtitleSubsystem()
{
    if (USubtitleSubsystem* Subtitles = SubtitleSubsystem.Get())
    {
        Subtitles->OnSubtitleTextChanged.AddUniqueDynamic(this,
                                                          &UWidgetSubtitleSingleline::OnSubtitleTextChanged);
    }
}

void UWidgetSubtitleSingleline::UnbindFromSubtitleSubsystem()
{
    // The pointer can be empty here if the subsystem went away first, in which case there is no
    // delegate left to unsubscribe from.
    if (USubtitleSubsystem* Subtitles = SubtitleSubsystem.Get())
    {
        Subtitles->OnSubtitleTextChanged.RemoveDynamic(this,
                                                       &UWidgetSubtitleSingleline::OnSubtitleTextChanged);
    }
}
