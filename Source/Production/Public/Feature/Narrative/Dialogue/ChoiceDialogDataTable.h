// ChoiceDialogDataTable: a row of a choice-dialogue table (a non-player character's
// ChoiceDialogDataTable): one choice the player may pick: its text and speaker name, the sound and
// narrative chain it starts, the montage the speaking character plays when it is picked, the
// cutscene it may play and the choices that follow. Content walks the tables; the choice widgets
// read the montage.
#pragma once

#include "CoreMinimal.h"
#include "Data/TableRowBase.h"
#include "Internationalization/Text.h"
#include "MovieScene/LevelSequencePlayer.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;
class UDataTable;
class USoundBase;

struct PRODUCTION_API ChoiceDialogDataTable : public FTableRowBase
{
    DECLARE_STRUCT(ChoiceDialogDataTable, FTableRowBase)
    USoundBase* DialogSound = nullptr;
    UDataTable* DT_Narrative = nullptr;
    // "-1" ends the chain.
    FName NextNarrativeID = FName(TEXT("-1"));
    UAnimMontage* AnimMontage = nullptr;
    bool bIsChangeColorWhenSelected = true;
    UDataTable* LevelSequencerDataTable = nullptr;
    FMovieSceneSequencePlaybackSettings LSSettings;
    bool bCutsceneSkippable = false;
    bool bIsEndChoice = false;
    TArray<FName> NextChoiceID;
    FText Name;
    FText Dialog;
};
