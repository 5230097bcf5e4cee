/*
 * Opens a tutorial guide when a player character enters the box, either at once or after Delay.
 * The overlap passes the character's controller to DisplayTutorialGuide, which loads the table and
 * supplies the pages. Blueprint can call that method directly, so it checks the controller itself
 * and cancels a delayed display once it has opened the guide. EndPlay drops a display still
 * waiting.
 */
#include "Feature/Tutorial/TutorialGuideTriggerBox.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Media/MediaSource.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ATutorialGuideTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, TutorialFlag, Edit);
    REFLECT_PROPERTY(Class, TutorialDataTable, Edit);
    REFLECT_PROPERTY(Class, bIgnoreTutorialSetting, Edit);
    REFLECT_PROPERTY(Class, bUsingMultiPage, Edit);
    REFLECT_PROPERTY(Class, TutorialID, Edit);
    REFLECT_PROPERTY(Class, bOverrideData, Edit);
    REFLECT_PROPERTY(Class, Topic, Edit);
    REFLECT_PROPERTY(Class, Detail, Edit);
    REFLECT_PROPERTY(Class, MediaSource, Edit);
    REFLECT_PROPERTY(Class, TutorialGuideData, Edit);
    REFLECT_PROPERTY(Class, Delay, Edit);
    REFLECT_FUNCTION(Class, DisplayTutorialGuide, {"Controller"}, FUNC_BlueprintCallable);
}

void ATutorialGuideTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    if (!Player)
    {
        return;
    }
    AController* Controller = Player->GetController();
    UWorld* World = GetWorld();
    if (Delay <= 0.0f || !World)
    {
        DisplayTutorialGuide(Controller);
        return;
    }
    // The controller may be destroyed during the delay; the weak pointer then yields null and
    // DisplayTutorialGuide returns.
    TWeakObjectPtr<AController> WeakController(Controller);
    // One handle is used, so entering again during the delay restarts the wait instead of queuing
    // a second guide.
    World->GetTimerManager().SetTimer(
        DelayTimerHandle,
        FTimerDelegate::CreateWeakLambda(this, [this, WeakController]
                                         { DisplayTutorialGuide(WeakController.Get()); }),
        Delay, false);
}

void ATutorialGuideTriggerBox::DisplayTutorialGuide(AController* Controller)
{
    AControllerPlayerBase* PlayerController = Cast<AControllerPlayerBase>(Controller);
    if (!PlayerController)
    {
        return;
    }
    UDataTable* Table = TutorialDataTable.LoadSynchronous();
    // Multi-page mode passes the TutorialGuideData list; otherwise a single page is built from the
    // separate fields.
    if (bUsingMultiPage)
    {
        PlayerController->OpenTutorialGuide(TutorialFlag, Table, TutorialGuideData, bIgnoreTutorialSetting,
                                            true);
    }
    else
    {
        ::TutorialGuideData Page;
        Page.TutorialID = TutorialID;
        Page.bOverrideData = bOverrideData;
        Page.Topic = Topic;
        Page.Detail = Detail;
        Page.MediaSource = MediaSource;
        // The page's own flag stays off; the box's setting travels as a separate argument of the
        // call.
        Page.bIgnoreTutorialSetting = false;
        PlayerController->OpenTutorialGuide(TutorialFlag, Table, {Page}, bIgnoreTutorialSetting, true);
    }
    if (UWorld* World = GetWorld())
    {
        // After a direct call during the delay, the waiting timer would open the guide a second
        // time.
        World->GetTimerManager().ClearTimer(DelayTimerHandle);
    }
}

void ATutorialGuideTriggerBox::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        // The weak lambda guards against a destroyed box, but the object can still exist for a
        // while after play ends.
        World->GetTimerManager().ClearTimer(DelayTimerHandle);
    }
    Super::EndPlay(EndPlayReason);
}
