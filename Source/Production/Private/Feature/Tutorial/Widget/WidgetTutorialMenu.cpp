/*
 * Lets the player pick a tutorial topic from a menu and marks the one now running. Both classes
 * reach the ATutorialLevelManager through the world's level script actor, so they do nothing
 * useful in a level scripted by another class. A click goes from the button to the manager's
 * LoadTutorial and then closes the menu.
 */
#include "Feature/Tutorial/Widget/WidgetTutorialMenu.h"

#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetTutorialMenu, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetSelectedTutorialButton, {"TutorialButtons"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UWidgetTutorialButton, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OtherFocusableTutorialID, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnButtonClick, {});
}

UWidgetTutorialButton*
UWidgetTutorialMenu::GetSelectedTutorialButton(const TArray<UWidgetTutorialButton*>& TutorialButtons) const
{
    const UWorld* World = GetWorld();
    const ATutorialLevelManager* Manager =
        World ? Cast<ATutorialLevelManager>(World->GetLevelScriptActor()) : nullptr;
    if (!Manager)
    {
        return nullptr;
    }
    const FName Current = Manager->GetCurrentTutorialID();
    for (UWidgetTutorialButton* Button : TutorialButtons)
    {
        // Null entries are skipped and the first match in array order wins. A button also matches
        // through OtherFocusableTutorialID, so one button can stand for several topics.
        if (Button && (Button->TutorialID == Current || Button->OtherFocusableTutorialID.Contains(Current)))
        {
            return Button;
        }
    }
    return nullptr;
}

void UWidgetTutorialMenu::OnReturn_Implementation()
{
    // A menu without a parent has nothing to go back to, so the return request is ignored and the
    // menu stays open.
    if (ParentWidget)
    {
        Super::OnReturn_Implementation();
    }
}

void UWidgetTutorialButton::NativeConstruct()
{
    Super::NativeConstruct();
    // Removing the old handle first keeps a button that is constructed again from loading its
    // topic twice on one click.
    OnClicked.Remove(ClickHandle);
    ClickHandle = OnClicked.AddUObject(this, &UWidgetTutorialButton::OnButtonClick);
}

void UWidgetTutorialButton::NativeDestruct()
{
    Super::NativeDestruct();
    OnClicked.Remove(ClickHandle);
    ClickHandle.Reset();
}

void UWidgetTutorialButton::OnButtonClick()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    if (ACharacterPlayerBase* Player =
            Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)))
    {
        // The target may belong to the sublevel about to be unloaded, so the lock is released
        // before the load is requested.
        Player->DeactivateLockTarget();
    }
    if (ATutorialLevelManager* Manager = Cast<ATutorialLevelManager>(World->GetLevelScriptActor()))
    {
        Manager->LoadTutorial(TutorialID);
    }
    if (UUINavWidget* Menu = GetOwningNavWidget())
    {
        // The menu closes last, after the load has been requested, and it closes even when no
        // manager was found.
        Menu->ReturnToParent(true, 0);
    }
}
