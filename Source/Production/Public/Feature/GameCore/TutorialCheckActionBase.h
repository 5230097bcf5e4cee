// UTutorialCheckActionBase: the check of an action-list tip's line (instanced inside its
// TutorialActionData): whether the player performs the line's action right now. The line asks it
// every frame while it watches; the subclasses that read the player are in Player/Controller/.
//
// Rules a caller must know:
// - IsCheckPassed answers for this moment only and changes nothing; the base answers false.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class PRODUCTION_API UTutorialCheckActionBase : public UObject
{
    DECLARE_CLASS(UTutorialCheckActionBase, UObject)
public:
    virtual bool IsCheckPassed() const;
};
