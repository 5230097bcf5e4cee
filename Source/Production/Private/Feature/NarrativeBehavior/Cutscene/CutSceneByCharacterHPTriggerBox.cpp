/*
 * Starts a cutscene when a character's hit points fall to a listed percentage. An overlap arms the
 * box and, in player mode, makes the overlapping player the target; the tick then plays the first
 * unplayed entry that is reached and disarms. One arming therefore starts at most one entry, and
 * another overlap is needed for the next.
 */
#include "Feature/NarrativeBehavior/Cutscene/CutSceneByCharacterHPTriggerBox.h"

#include "Data/DataTable.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(CutSceneByHP, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, HPPercentage, Edit);
    REFLECT_PROPERTY(Struct, CutSceneData, Edit);
    REFLECT_PROPERTY(Struct, CutsceneContext, Edit);
    REFLECT_PROPERTY(Struct, bCanRepeatCutscene, Edit);
    REFLECT_PROPERTY(Struct, bIsPlayed, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

IMPLEMENT_CLASS(ACutSceneByCharacterHPTriggerBox, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bIsUsePlayerHP, Edit);
    REFLECT_PROPERTY(Class, bIsInstantRespawnPlayerIfDead, Edit);
    REFLECT_PROPERTY(Class, TargetCharacter, Edit);
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, CutSceneByHP, Edit);
}

ACutSceneByCharacterHPTriggerBox::ACutSceneByCharacterHPTriggerBox()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ACutSceneByCharacterHPTriggerBox::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    if (bIsUsePlayerHP)
    {
        PlayerCharacter = Cast<ACharacterPlayerBase>(OtherActor);
        if (!PlayerCharacter.IsValid())
        {
            return;
        }
        TargetCharacter = PlayerCharacter.Get();
        // Set before any entry is reached, so that a fatal hit can lead into the cutscene; Tick
        // clears it again after starting the entry.
        PlayerCharacter->SetIsIgnorePlayerDeathScene(true);
    }
    bArmed = true;
}

CutSceneByHP* ACutSceneByCharacterHPTriggerBox::FindReachedEntry() const
{
    const float Fraction = TargetCharacter->GetHitPointPercentage();
    for (const ::CutSceneByHP& Entry : CutSceneByHP)
    {
        // HPPercentage runs from 0 to 100 and the fraction from 0 to 1: an entry of 30 gives 0.3,
        // so 0.25 matches and 0.31 does not. The first match in array order wins, not the closest
        // threshold.
        if (!Entry.bIsPlayed && Fraction <= Entry.HPPercentage * 0.01f)
        {
            return const_cast<::CutSceneByHP*>(&Entry);
        }
    }
    return nullptr;
}

void ACutSceneByCharacterHPTriggerBox::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!bArmed || !IsValid(TargetCharacter) || !GetWorld())
    {
        return;
    }
    ::CutSceneByHP* Entry = FindReachedEntry();
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    if (!Entry || !Cutscenes)
    {
        return;
    }
    CutsceneContext Context = Entry->CutsceneContext;
    // An entry that cannot repeat asks for its ID to be saved and is also marked bIsPlayed below,
    // which takes it out of FindReachedEntry's search.
    Context.bIsSaveUniqueID = !Entry->bCanRepeatCutscene;
    Cutscenes->PlayCutScene(Entry->CutSceneData, Context);
    if (!Entry->bCanRepeatCutscene)
    {
        Entry->bIsPlayed = true;
    }
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        if (Player->IsDead() && bIsInstantRespawnPlayerIfDead)
        {
            Player->RespawnInCombat();
        }
        Player->SetIsIgnorePlayerDeathScene(false);
    }
    bArmed = false;
}
