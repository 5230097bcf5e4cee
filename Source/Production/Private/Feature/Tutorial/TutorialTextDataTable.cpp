/*
 * Registers a struct of nine tutorial texts with reflection under one shared set of flags, so each
 * can be edited in the editor and read from Blueprint.
 */
#include "Feature/Tutorial/TutorialTextDataTable.h"

#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TutorialTextDataTable, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, TutorialText_Th, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_En, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_Cn, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_Fr, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_Es, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_Ru, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_It, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_De, Edit);
    REFLECT_PROPERTY(Struct, TutorialText_Ja, Edit);
}
