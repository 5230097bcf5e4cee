/*
 * Registers the row type for a dialogue choice, which links its text, sound, montage and cutscene
 * to the narrative or choice that follows.
 */
#include "Feature/Narrative/Dialogue/ChoiceDialogDataTable.h"

#include "Animation/AnimMontage.h"
#include "Audio/SoundBase.h"
#include "Data/DataTable.h"
#include "UObject/Reflection.h"

// Stored rows are matched to fields by these names, so renaming one cuts it off from values saved
// under the old name.
IMPLEMENT_STRUCT(ChoiceDialogDataTable, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, DialogSound, Edit);
    REFLECT_PROPERTY(Struct, DT_Narrative, Edit);
    REFLECT_PROPERTY(Struct, NextNarrativeID, Edit);
    REFLECT_PROPERTY(Struct, AnimMontage, Edit);
    REFLECT_PROPERTY(Struct, bIsChangeColorWhenSelected, Edit);
    REFLECT_PROPERTY(Struct, LevelSequencerDataTable, Edit);
    REFLECT_PROPERTY(Struct, LSSettings, Edit);
    REFLECT_PROPERTY(Struct, bCutsceneSkippable, Edit);
    REFLECT_PROPERTY(Struct, bIsEndChoice, Edit);
    REFLECT_PROPERTY(Struct, NextChoiceID, Edit);
    REFLECT_PROPERTY(Struct, Name, Edit);
    REFLECT_PROPERTY(Struct, Dialog, Edit);
}
