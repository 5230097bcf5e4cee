/*
 * Registers the narrative row type, the struct that pairs narrative settings with an ID, and the
 * controller class that holds queued settings and what is currently playing. Rows chain through
 * NextID, and the priority and interrupt fields describe how a line competes with others.
 */
#include "Feature/Narrative/Dialogue/NarrativeDataTable.h"

#include "Blueprint/UserWidget.h"
#include "Components/AudioComponent.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubTitle.h"
#include "UObject/Reflection.h"

namespace
{
// Kept at file scope because all three registrations below use it; the anonymous namespace keeps
// the short name out of other files.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
}

IMPLEMENT_STRUCT(NarrativeDataTable, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DialogSound, Edit);
    REFLECT_PROPERTY(Struct, NextID, Edit);
    REFLECT_PROPERTY(Struct, DialogDuration, Edit);
    REFLECT_PROPERTY(Struct, bIsInterruptAnotherDialog, Edit);
    REFLECT_PROPERTY(Struct, bSkipAnotherNPCTalkEvent, Edit);
    REFLECT_PROPERTY(Struct, DialogPriority, Edit);
    REFLECT_PROPERTY(Struct, DurationAfterSound, Edit);
    REFLECT_PROPERTY(Struct, Name, Edit);
    REFLECT_PROPERTY(Struct, Dialog, Edit);
}

IMPLEMENT_STRUCT(NarrativeSetting, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, NarrativeSettings, Edit);
    REFLECT_PROPERTY(Struct, NarrativeSettingID, Edit);
}

IMPLEMENT_CLASS(NarrativeController, "/Script/Production")
{
    REFLECT_PROPERTY(Class, NarrativeSettingsArray, Edit);
    REFLECT_PROPERTY(Class, ChoiceDialogSettingsQueue, Edit);
    // From here on the fields are live state, such as the audio component, widgets and current
    // entries. They are visible to Blueprints but, unlike the two arrays above, not editable in
    // content.
    REFLECT_PROPERTY(Class, AudioComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetSubTitle, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WidgetMainChoiceDialog, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentNarrative, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentChoiceDialog, CPF_BlueprintVisible);
}
