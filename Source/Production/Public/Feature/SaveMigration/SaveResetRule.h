// USaveResetRule: one repair that a migration step applies to a save for a new game version. A
// rule is edited inline inside its step's ResetRules and acts only on the migration context.
//
// Rules a caller must know:
// - Apply answers true when the rule applied or had nothing to do, false when the step (and
//   with it the whole migration) must fail. The base class is abstract: its Apply reports that
//   it is not implemented and fails.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

struct FSaveMigrationContext;

class PRODUCTION_API USaveResetRule : public UObject
{
    DECLARE_CLASS(USaveResetRule, UObject)
public:
    virtual bool Apply(FSaveMigrationContext& Context);
};
