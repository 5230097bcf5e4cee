/*
 * Ties a subtitle widget to the subtitle subsystem for as long as the widget is constructed.
 * Construction stores the subsystem, hands it the two ordering settings and calls the bind hook;
 * destruction calls the unbind hook and only then resets the pointer, because the hooks reach the
 * subsystem through it.
 */
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleBase.h"

#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetSubtitleBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Defaults = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bShouldAddNewSubtitleDataFromFirst, Defaults);
    REFLECT_PROPERTY(Class, bShouldSortSubtitlesByPriorityAndWeight, Defaults);
}

USubtitleSubsystem* UWidgetSubtitleBase::GetSubtitleSubsystem() const
{
    return SubtitleSubsystem.Get();
}

void UWidgetSubtitleBase::NativeConstruct()
{
    Super::NativeConstruct();
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    SubtitleSubsystem = Subtitles;
    if (!Subtitles)
    {
        return;
    }
    // These settings are written into the subsystem itself, so of several widgets using it the one
    // constructed last decides them.
    Subtitles->SetShouldAddSubtitleFromFront(bShouldAddNewSubtitleDataFromFirst);
    Subtitles->SetShouldSortSubtitles(bShouldSortSubtitlesByPriorityAndWeight);
    BindToSubtitleSubsystem();
}

void UWidgetSubtitleBase::NativeDestruct()
{
    if (SubtitleSubsystem.IsValid())
    {
        UnbindFromSubtitleSubsystem();
        SubtitleSubsystem.Reset();
    }
    Super::NativeDestruct();
}
