// UInstantSkillUI: the HUD's two equipped instant skills. Each slot's icon shows only an
// equipped, unlocked, owned skill with its information; the whole widget is hidden when neither
// slot shows one. Every frame the icons follow the player: PreActive while guarding, Activate for
// the slot being cast (OnPlayOverheatSkill first when qi is short), Normal otherwise.
//
// Rules a caller must know:
// - It waits for the player (FControllableCharacterServices::OnPlayerCharacterInitialized, or the
//   owning controller's pawn when shown) and keeps its bindings until destruct.
// - The player raises OnInstantSkillSlotActivated with the slot when an instant skill starts and
//   with -1 when it ends.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Feature/Player/Controller/Widget/InstantSkillIconUI.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class URichTextBlock;

class PRODUCTION_API UInstantSkillUI : public UUserWidget
{
    DECLARE_CLASS(UInstantSkillUI, UUserWidget)
public:
    UInstantSkillIconUI* FirstIcon = nullptr;
    UInstantSkillIconUI* SecondIcon = nullptr;
    URichTextBlock* InputIcon = nullptr;
    TArray<UInstantSkillIconUI*> Icons;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    int32 ActiveSkillSlot = -1;

    void InitializeData(ACharacterPlayerBase* InPlayerCharacter);
    void InitializeInstantSkills();
    void SetActiveSkillSlot(int32 SkillSlot);

    FString DescribeForDump() const override;

    // Content's events.
    void OnIconStateChanged(UInstantSkillIconUI* SKillIconUI, EInstantSkillIconState NewState);
    void OnInstantSkillStateChange(UInstantSkillIconUI* SKillIconUI, EInstantSkillIconState NewState);

protected:
    virtual void OnIconStateChanged_Implementation(UInstantSkillIconUI* SKillIconUI, EInstantSkillIconState NewState)
    {
        (void)SKillIconUI;
        (void)NewState;
    }
    // Without a layout: the two icons and the input prompt.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeOnInitialized() override;
    void NativeConstruct() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void UnbindPlayer();
    FDelegateHandle PlayerInitializedHandle;
    FDelegateHandle SlotActivatedHandle;
};
