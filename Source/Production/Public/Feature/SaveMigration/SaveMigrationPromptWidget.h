// USaveMigrationPromptWidget: the confirmation dialog that asks whether to update a save from an
// older game version. It shows its Title and MessageFormat with the save's and the game's version
// filled in ({SaveVersion}, {GameVersion}), and the two versions in their own text blocks when
// the design has them.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Internationalization/Text.h"

class UTextBlock;

class PRODUCTION_API USaveMigrationPromptWidget : public UConfirmationDialog
{
    DECLARE_CLASS(USaveMigrationPromptWidget, UConfirmationDialog)
public:
    USaveMigrationPromptWidget();

    // Sets the title, the formatted message and the version text blocks.
    void SetVersions(const FText& SaveVersion, const FText& GameVersion);

    FText Title;
    FText MessageFormat;
    // Optional text blocks of the design, bound by name.
    UTextBlock* SaveVersionText = nullptr;
    UTextBlock* GameVersionText = nullptr;
};
