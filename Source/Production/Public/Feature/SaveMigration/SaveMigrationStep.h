// USaveMigrationStep: one data-driven migration step, content: the version it migrates to, a
// description, and the reset rules it applies in order. ApplyStep runs after the rules; a
// subclass may do more there.
//
// Rules a caller must know:
// - TargetVersion has three or four numeric parts; a step with any other version is ignored by
//   the pipeline. Three parts count as the fourth being 0 (GetStepVersion).
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class USaveResetRule;
struct FSaveMigrationContext;

class PRODUCTION_API USaveMigrationStep : public UDataAsset
{
    DECLARE_CLASS(USaveMigrationStep, UDataAsset)
public:
    FString TargetVersion;
    FText Description;
    TArray<USaveResetRule*> ResetRules;

    // Runs after the step's rules; false fails the step. The base does nothing and succeeds.
    virtual bool ApplyStep(FSaveMigrationContext& Context);

    // TargetVersion with ".0" appended when it has exactly three parts (empty parts dropped),
    // otherwise TargetVersion itself.
    FString GetStepVersion() const;
    // Three or four parts, each non-empty and numeric.
    bool HasValidTargetVersion() const;
};
