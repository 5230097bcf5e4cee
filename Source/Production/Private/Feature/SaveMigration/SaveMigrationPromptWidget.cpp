/*
 * A confirmation dialog whose title and message can be edited, with the two versions inserted when
 * SetVersions is called.
 */
#include "Feature/SaveMigration/SaveMigrationPromptWidget.h"

#include "Components/TextBlock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USaveMigrationPromptWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Title, CPF_Edit);
    REFLECT_PROPERTY(Class, MessageFormat, CPF_Edit);
    REFLECT_PROPERTY(Class, SaveVersionText, CPF_Transient);
    REFLECT_PROPERTY(Class, GameVersionText, CPF_Transient);
    REFLECT_FUNCTION(Class, SetVersions, {"SaveVersion", "GameVersion"}, FUNC_BlueprintCallable);
}

USaveMigrationPromptWidget::USaveMigrationPromptWidget()
    : Title(NSLOCTEXT("SaveMigration", "PromptTitle", "Update Save Data")),
      MessageFormat(NSLOCTEXT("SaveMigration", "PromptMessage",
                              "This save is from an older version ({SaveVersion}) and needs to be updated to "
                              "the current version ({GameVersion}).\nDo you want to update it now?"))
{
}

// Expects display-ready texts, since they are inserted unchanged; the prompt action passes forms
// such as "v1.2.3".
void USaveMigrationPromptWidget::SetVersions(const FText& SaveVersion, const FText& GameVersion)
{
    SetTitleText(Title);
    // Named arguments let an edited or translated MessageFormat reorder or drop a version without
    // a code change.
    SetMessageText(FText::FormatNamed(MessageFormat, TEXT("SaveVersion"), SaveVersion, TEXT("GameVersion"),
                                      GameVersion));
    // The separate version labels are optional: a layout without them still shows both versions in
    // the message.
    if (SaveVersionText)
    {
        SaveVersionText->SetText(SaveVersion);
    }
    if (GameVersionText)
    {
        GameVersionText->SetText(GameVersion);
    }
}
