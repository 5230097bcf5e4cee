/*
 * Passes the subsystem's list of subtitles on to a script event and keeps the line limit in range.
 * The bind hook subscribes OnSubtitleDataChanged to the subsystem's delegate, each broadcast then
 * runs through OnEventSubtitleDataChanged into script, and the unbind hook removes the
 * subscription. Both hooks do nothing when the subsystem pointer is empty.
 */
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleMultiline.h"

#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetSubtitleMultiline, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, MaxSubtitleLines, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnSubtitleDataChanged, {"Subtitles"});
    REFLECT_FUNCTION(Class, OnEventSubtitleDataChanged, {"Subtitles"}, FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, GetMaxSubtitleLines, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetMaxSubtitleLines, {"InMaxSubtitleLines"}, FUNC_BlueprintCallable);
}

void UWidgetSubtitleMultiline::OnSubtitleDataChanged(const TArray<SubtitleData>& Subtitles)
{
    OnEventSubtitleDataChanged(Subtitles);
}

void UWidgetSubtitleMultiline::OnEventSubtitleDataChanged(const TArray<SubtitleData>& Subtitles)
{
    DispatchScriptEvent(this, TEXT("OnEventSubtitleDataChanged"), Subtitles);
}

void UWidgetSubtitleMultiline::SetMaxSubtitleLines(int32 InMaxSubtitleLines)
{
    // A value under MinSubtitleLines is raised to it and one over MaxSubtitleLinesLimit is lowered
    // to it, so callers need not check the range.
    MaxSubtitleLines = FMath::Clamp(InMaxSubtitleLines, MinSubtitleLines, MaxSubtitleLinesLimit);
}

void UWidgetSubtitleMultiline::BindToSubtitleSubsystem()
{
    if (USubtitleSubsystem* Subtitles = SubtitleSubsystem.Get())
    {
        // The unique form keeps one subscription if binding runs twice, so a broadcast is not
        // handled twice.
        Subtitles->OnSubtitleDataChanged.AddUniqueDynamic(this,
                                                          &UWidgetSubtitleMultiline::OnSubtitleDataChanged);
    }
}

void UWidgetSubtitleMultiline::UnbindFromSubtitleSubsystem()
{
    if (USubtitleSubsystem* Subtitles = SubtitleSubsystem.Get())
    {
        Subtitles->OnSubtitleDataChanged.RemoveDynamic(this,
                                                       &UWidgetSubtitleMultiline::OnSubtitleDataChanged);
    }
}
