// USkillMenuUI: the full skill menu: four pages on one canvas (the equip menu, the passive skill
// page, the defense skill page and the codex page) with a currency display bound to the player.
// It starts on the equip page with the setup panel focused, moves between pages, keeps the equip
// menu's selected slot in step when a passive skill is learned, switches every description panel
// between description and lore, and moves its canvas onto a chosen widget. The tutorial's menu
// derives from it.
//
// Rules a caller must know:
// - Without a player character the menu stays unbound and inert.
// - The page numbers are ESkillMenuPage's values: Instant 0 the equip page, Ignite 1 the passive
//   page, Charm 2 the defense page, InnerPower 3 the codex page.
// - MovePage alternates the equip and the passive pages: the new page is Offset + 2 + CurrentPage
//   wrapped into 0..1 (a negative sum wraps too); an unbound page is never focused.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "UINavWidget.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UCodexMenuWidget;
class UCurrencyDisplayWidget;
class UEquipSkillWidget;
class UPassiveSkillWidget;
class UPlayerCurrencyComponent;
class USkillManagerComponent;
class UWidget;

class PRODUCTION_API USkillMenuUI : public UUINavWidget
{
    DECLARE_CLASS(USkillMenuUI, UUINavWidget)
public:
    UWidget* SkillCanvas = nullptr;
    UCurrencyDisplayWidget* CurrencyDisplay = nullptr;
    UEquipSkillWidget* EquipSkillUI = nullptr;
    UPassiveSkillWidget* PassiveSkillUI = nullptr;
    UPassiveSkillWidget* DefenseSkillUI = nullptr;
    UCodexMenuWidget* CodexUI = nullptr;
    ESkillMenuPage PreviousPage = ESkillMenuPage::Ignite;
    ESkillMenuPage CurrentPage = ESkillMenuPage::Instant;

    void MovePage(int32 Offset);
    void MoveToPage(ESkillMenuPage InPage);
    void NavigateToMenu(UWidget* Widget);
    void RefreshSkillSetup();
    void SelectComponent();
    void ToggleDescription();
    bool IsShowingSkillLore() const { return bShowSkillLore; }
    // The page widget of a page, or null.
    UWidget* GetPageWidget(ESkillMenuPage Page) const;

    // Content's events.
    void OnMoveToPageEvent(ESkillMenuPage InPage);
    void OnResetPage();

    FString DescribeForDump() const override;

protected:
    virtual void OnMoveToPageEvent_Implementation(ESkillMenuPage InPage) { (void)InPage; }
    // Without a layout: the canvas with the four pages and the currency display.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;

private:
    void ApplyPageVisibility();
    void FocusPage(ESkillMenuPage Page);

    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;
    TWeakObjectPtr<USkillManagerComponent> SkillManager;
    bool bShowSkillLore = false;
    TWeakObjectPtr<UPlayerCurrencyComponent> CurrencyComponent;
};
