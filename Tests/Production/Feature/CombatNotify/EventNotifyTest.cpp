// The event-name notifies: a named moment announced on the character, a named window listed
// while it runs, nothing without a name or on an owner that is not a character.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records the names of the moments and windows the character announces.
class AEventTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AEventTestCharacter, ACharacterBase)
public:
    // A null notify or one of another class is logged as "?" and not skipped, so an unexpected
    // announcement shows up in the comparison of the whole log.
    void HandleTriggered(UAnimNotify* Notify)
    {
        const UNotifyEventName* Named = Cast<UNotifyEventName>(Notify);
        Log.Add(FString::Printf(TEXT("moment %s"), Named ? *Named->GetEventName().ToString() : TEXT("?")));
    }
    void HandleAdded(UAnimNotifyState* NotifyState)
    {
        const UNotifyStateEventName* Named = Cast<UNotifyStateEventName>(NotifyState);
        Log.Add(FString::Printf(TEXT("open %s"), Named ? *Named->GetEventName().ToString() : TEXT("?")));
    }
    void HandleRemoved(UAnimNotifyState* NotifyState)
    {
        const UNotifyStateEventName* Named = Cast<UNotifyStateEventName>(NotifyState);
        Log.Add(FString::Printf(TEXT("close %s"), Named ? *Named->GetEventName().ToString() : TEXT("?")));
    }
    // Entries stand in call order across all three handlers, so one comparison checks content,
    // count and order.
    TArray<FString> Log;
};
} // namespace

// Dynamic delegates find their target by function name through reflection, so each handler bound
// with AddUniqueDynamic has to be registered here.
IMPLEMENT_CLASS(AEventTestCharacter, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleTriggered, {"Notify"});
    REFLECT_FUNCTION(Class, HandleAdded, {"NotifyState"});
    REFLECT_FUNCTION(Class, HandleRemoved, {"NotifyState"});
}

// The same notifies run first on the character and then on the prop. That makes twelve calls, of
// which just three may leave a log entry: the named moment and the two ends of the named window,
// all on the character.
TEST(EventNotifies, NamedMomentsAndWindowsReachOnlyCharactersAndOnlyWithAName)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    AEventTestCharacter* Character = Game.World()->SpawnActor<AEventTestCharacter>();
    ASSERT_NE(Character, nullptr);
    Character->OnAnimNotifyTriggered.AddUniqueDynamic(Character, &AEventTestCharacter::HandleTriggered);
    Character->OnAnimNotifyStateAdded.AddUniqueDynamic(Character, &AEventTestCharacter::HandleAdded);
    Character->OnAnimNotifyStateRemoved.AddUniqueDynamic(Character, &AEventTestCharacter::HandleRemoved);
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    // The owner of this mesh is a plain actor, so the notifies find no character behind it and
    // must do nothing.
    USkeletalMeshComponent* PropMesh = NewObject<USkeletalMeshComponent>(Prop);
    PropMesh->RegisterComponent();

    // EventName is left at its default, so this one stands for a notify nobody has named.
    auto* Unnamed = NewObject<UNotifyEventName>();
    auto* Strike = NewObject<UNotifyEventName>();
    Strike->EventName = FName(TEXT("ToBurstStrike"));
    auto* Window = NewObject<UNotifyStateEventName>();
    Window->EventName = FName(TEXT("Charge"));
    auto* UnnamedWindow = NewObject<UNotifyStateEventName>();
    // The display name is the notify's own name, followed by the event name only when one is set.
    EXPECT_EQ(Strike->GetNotifyName(), TEXT("NotifyEventName: ToBurstStrike"));
    EXPECT_EQ(Unnamed->GetNotifyName(), TEXT("NotifyEventName"));
    EXPECT_EQ(Window->GetNotifyName(), TEXT("NotifyStateEventName: Charge"));

    const FAnimNotifyEventReference Event;
    for (USkeletalMeshComponent* Mesh : {Character->GetMesh(), PropMesh})
    {
        Unnamed->Notify(Mesh, nullptr, Event);
        Strike->Notify(Mesh, nullptr, Event);
        UnnamedWindow->NotifyBegin(Mesh, nullptr, 1.0f, Event);
        Window->NotifyBegin(Mesh, nullptr, 1.0f, Event);
        if (Mesh == Character->GetMesh())
        {
            // Asked while the window is open. The same question after the loop must give false,
            // which shows that the end takes the window off the list.
            EXPECT_TRUE(Character->HasNotifyStateEventName(FName(TEXT("Charge"))));
        }
        Window->NotifyEnd(Mesh, nullptr, Event);
        UnnamedWindow->NotifyEnd(Mesh, nullptr, Event);
    }
    EXPECT_EQ(Character->Log,
              TArray<FString>({TEXT("moment ToBurstStrike"), TEXT("open Charge"), TEXT("close Charge")}))
        << *FString::Join(Character->Log, TEXT(", "));
    EXPECT_FALSE(Character->HasNotifyStateEventName(FName(TEXT("Charge"))));
    // The casts give the braced list a single element type, which the loop needs because the
    // notifies have different classes.
    for (UObject* Object : {static_cast<UObject*>(Unnamed), static_cast<UObject*>(Strike),
                            static_cast<UObject*>(Window), static_cast<UObject*>(UnnamedWindow)})
    {
        Object->MarkAsGarbage();
    }
}
