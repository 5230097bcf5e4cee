// UWidgetReviveConfirm: the question the revive asks when a stage run wants each revive confirmed
// (revive or give up). The revive component opens it through the player controller and listens to
// its two answers.
//
// Rules a caller must know:
// - The first answer counts: Confirm broadcasts OnConfirmed, Cancel broadcasts OnCancelled, and any
//   later answer is ignored.
// - The return input does not close the question.
#pragma once

#include "CoreMinimal.h"
#include "UINavWidget.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnReviveConfirmAnswered);

enum class EReviveConfirmAction : uint8
{
    Revive = 0,
    Cancel = 1,
};

class PRODUCTION_API UWidgetReviveConfirm : public UUINavWidget
{
    DECLARE_CLASS(UWidgetReviveConfirm, UUINavWidget)
public:
    FOnReviveConfirmAnswered OnConfirmed;
    FOnReviveConfirmAnswered OnCancelled;

    void Confirm();
    void Cancel();
    bool IsAnswered() const { return bAnswered; }
    bool IsCancelAnswer() const { return bAnswerIsCancel; }

    void OnReturn_Implementation() override {}

private:
    bool bAnswered = false;
    bool bAnswerIsCancel = false;
};
