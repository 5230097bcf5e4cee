// AProductionGameModeBase: the game mode of every gameplay level. It applies the display
// settings when the level starts, remembers the player's gravity scale, and answers the two
// questions of the player's death flow: whether the killing dialogue was already played since
// the last reset, and which death quote to show.
//
// Rules a caller must know:
// - Reach it with GetInstance(WorldContextObject): null when the world's game mode is another.
// - The killing dialogue plays at most once per reset (ResetWasShowKillingDialogue).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "Internationalization/Text.h"
#include "Templates/SubclassOf.h"

class AActor;
class UDataTable;
class UUserWidget;

class AProductionGameModeBase : public AGameModeBase
{
    DECLARE_CLASS(AProductionGameModeBase, AGameModeBase)
public:
    // The player's gravity scale when no player character was found at begin play.
    static constexpr float DefaultGravityScale = 3.0f;

    AProductionGameModeBase();
    explicit AProductionGameModeBase(const FObjectInitializer& ObjectInitializer);

    static AProductionGameModeBase* GetInstance(const UObject* WorldContextObject);

    void BeginPlay() override;

    void ExecuteKillingDialogue(TArray<AActor*>& KilledActors);
    bool WasShowKillingDialogue() const { return bWasShowKillingDialogue; }
    void ResetWasShowKillingDialogue() { bWasShowKillingDialogue = false; }
    // A quote drawn with the quotes' weights from the actors that offer one; empty when none does.
    FText GetDeathQuote(const TArray<AActor*>& KilledActors) const;
    bool GetDebugSkipCutscene() const { return false; }
    void SetDebugSkipCutscene(bool bSkip) { (void)bSkip; }
    float GetDefaultPlayerGravityScale() const { return DefaultPlayerGravityScale; }

    bool bWasShowKillingDialogue = false;
    UDataTable* PassiveSkillDataTable = nullptr;
    TSubclassOf<AActor> DebugUIActorClass;
    // Widget classes (typed as objects until the widget layer exists).
    TSubclassOf<UObject> DebugUIWidgetClass;
    TSubclassOf<UObject> SimpleDebugUIWidgetClass;
    // The debug menu widget while it is open.
    UObject* CheatModeWidget = nullptr;

private:
    // The game's player controller and player character, unless content chooses others.
    void UseGamePlayerClasses();

    float DefaultPlayerGravityScale = DefaultGravityScale;
};
