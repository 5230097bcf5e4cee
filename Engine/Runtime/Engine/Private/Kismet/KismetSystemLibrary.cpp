#include "Kismet/KismetSystemLibrary.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogKismetSystem, Log, All);

IMPLEMENT_CLASS(UKismetSystemLibrary, "/Script/Engine") {}

void UKismetSystemLibrary::QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
                                    EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions)
{
    (void)bIgnorePlatformRestrictions;
    APlayerController* Player = SpecificPlayer;
    if (!Player && WorldContextObject)
    {
        if (UWorld* World = WorldContextObject->GetWorld())
        {
            Player = World->GetFirstPlayerController();
        }
    }
    if (QuitPreference == EQuitPreference::Background)
    {
        UE_LOG(LogKismetSystem, Log, TEXT("QuitGame: going to the background is not supported"));
        return;
    }
    UE_LOG(LogKismetSystem, Log, TEXT("QuitGame: the game is asked to quit"));
    if (Player)
    {
        Player->ConsoleCommand(TEXT("quit"));
    }
}
