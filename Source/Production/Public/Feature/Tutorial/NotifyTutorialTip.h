// UNotifyTutorialTip: an anim notify that carries a tutorial tip for content to read (the tip, how
// long it shows, the widget shown when it is done and for how long). It does nothing of its own.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Templates/SubclassOf.h"

class UUserWidget;

// One input of a tip: an input by name, or (bIsAction) a player action.
struct PRODUCTION_API TutorialInputData
{
    DECLARE_STRUCT(TutorialInputData)
    FName InputName;
    bool bIsAction = false;
    EPlayerInputAction PlayerAction = EPlayerInputAction::Attack;
};

// Inputs pressed together.
struct PRODUCTION_API TutorialMultipleInputsData
{
    DECLARE_STRUCT(TutorialMultipleInputsData)
    TArray<TutorialInputData> Inputs;
};

struct PRODUCTION_API TutorialData
{
    DECLARE_STRUCT(TutorialData)
    FName UniqueID;
    FName TutorialTextID;
    TArray<TutorialMultipleInputsData> Inputs;
};

class PRODUCTION_API UNotifyTutorialTip : public UAnimNotify
{
    DECLARE_CLASS(UNotifyTutorialTip, UAnimNotify)
public:
    ::TutorialData Tutorial;
    float Duration = 0.0f;
    TSubclassOf<UUserWidget> CompletedWidgetClass;
    float CompleteDuration = 0.0f;
};
