// UAttackTooltipUI: the parry prompt. The player controller creates it ("Attack Tooltip Widget").
// It shows while the player it was made for parries and lives, and hides when the parry ends: by
// an attack (the player answered the prompt) or otherwise. Content draws it.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class URichTextBlock;

class PRODUCTION_API UAttackTooltipUI : public UUserWidget
{
    DECLARE_CLASS(UAttackTooltipUI, UUserWidget)
public:
    FText ParryActionText;
    // Bound from the layout: the input icon of the prompt.
    URichTextBlock* ActionInput = nullptr;

    bool IsTooltipShown() const { return bShown; }

    // Content's events.
    void OnShowTooltip();
    void OnHideTooltip();
    void OnActivate();

protected:
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;

private:
    TWeakObjectPtr<ACharacterPlayerBase> Player;
    bool bShown = false;
    EFSMPlayerStateType LastStateType = EFSMPlayerStateType::Idle;
};
