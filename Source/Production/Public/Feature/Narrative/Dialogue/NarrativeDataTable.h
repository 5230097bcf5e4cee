// The older table-driven narrative data: the rows of a narrative table (one spoken line and the
// line that follows it), a line kept under an identifier, and the holder of a walk through the
// narrative and choice tables. They carry no native behaviour: content walks the tables (the
// character classes name them: DetectPlayerNarrativeDataTable, DialogByHP, ChoiceDialogDataTable).
//
// Rules a caller must know: the name "-1" in NextID (and in a choice row's NextNarrativeID) ends a
// chain.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Feature/Narrative/Dialogue/ChoiceDialogDataTable.h"
#include "Internationalization/Text.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UAudioComponent;
class UUserWidget;
class UWidgetSubTitle;

struct PRODUCTION_API NarrativeDataTable : public FTableRowBase
{
    DECLARE_STRUCT(NarrativeDataTable, FTableRowBase)
    FName DialogSound;
    // "-1" ends the chain.
    FName NextID = FName(TEXT("-1"));
    // Seconds.
    float DialogDuration = 3.0f;
    bool bIsInterruptAnotherDialog = false;
    bool bSkipAnotherNPCTalkEvent = false;
    uint8 DialogPriority = 0;
    // Seconds after the sound.
    float DurationAfterSound = 1.0f;
    FText Name;
    FText Dialog;
};

struct PRODUCTION_API NarrativeSetting
{
    DECLARE_STRUCT(NarrativeSetting)
    NarrativeDataTable NarrativeSettings;
    FName NarrativeSettingID;
};

// The state of one walk through the narrative tables, for content.
class PRODUCTION_API NarrativeController : public UObject
{
    DECLARE_CLASS(NarrativeController, UObject)
public:
    TArray<NarrativeSetting> NarrativeSettingsArray;
    TArray<ChoiceDialogDataTable> ChoiceDialogSettingsQueue;
    UAudioComponent* AudioComponent = nullptr;
    UWidgetSubTitle* WidgetSubTitle = nullptr;
    UUserWidget* WidgetMainChoiceDialog = nullptr;
    // The current entries (their defaults until content sets them).
    NarrativeDataTable CurrentNarrative;
    ChoiceDialogDataTable CurrentChoiceDialog;
};
