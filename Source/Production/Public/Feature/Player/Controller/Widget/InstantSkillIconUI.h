// UInstantSkillIconUI: one equipped instant skill on the HUD: idle (Normal), ready while the
// player guards (PreActive) or being cast (Activate), and whether the player's qi is below the
// skill's cost (bOverheat). Content gives the states their look.
//
// Rules a caller must know:
// - The instant-skill HUD drives the state; every change raises OnStateChanged and
//   OnIconStateChangedEvent.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Internationalization/Text.h"

class UImage;
class UInstantSkillIconUI;
class UInstantSkillInfo;
class URichTextBlock;

enum class EInstantSkillIconState : uint8
{
    Normal = 0,
    PreActive = 1,
    Activate = 2,
};
DECLARE_ENUM(EInstantSkillIconState)

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnStateChangedDelegate, UInstantSkillIconUI*, IconUI,
                                             EInstantSkillIconState, ChangeState);

class PRODUCTION_API UInstantSkillIconUI : public UUserWidget
{
    DECLARE_CLASS(UInstantSkillIconUI, UUserWidget)
public:
    UImage* SkillIcon = nullptr;
    UImage* Background = nullptr;
    URichTextBlock* InputIcon = nullptr;
    EInstantSkillIconState IconState = EInstantSkillIconState::Normal;
    FText ActionInput;
    UInstantSkillInfo* ShownSkillInfo = nullptr;
    bool bOverheat = false;
    FOnStateChangedDelegate OnIconStateChangedEvent;

    void SetSkillInfo(UInstantSkillInfo* Info);
    // Stores the state and raises OnStateChanged and OnIconStateChangedEvent.
    void ChangeState(EInstantSkillIconState NewState);

    // Content's events.
    void OnStateChanged(EInstantSkillIconState NewState);
    void OnUpdateOverheat(bool bIsOverheat);
    void OnPlayOverheatSkill();

protected:
    virtual void OnStateChanged_Implementation(EInstantSkillIconState NewState) { (void)NewState; }
    virtual void OnUpdateOverheat_Implementation(bool bIsOverheat) { (void)bIsOverheat; }
    virtual void OnPlayOverheatSkill_Implementation() {}
    // Without a layout: the skill's image.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
};
