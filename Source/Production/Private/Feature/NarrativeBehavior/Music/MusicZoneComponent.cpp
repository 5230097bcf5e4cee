/*
 * Ties the music to the combat room that owns this component. The room's start, end and reset
 * events become zone cues on the registered director, with an optional cue set of the zone's own
 * played from the start until the end or reset. ZoneStartCount decides whether a start counts as
 * the first or as a restart.
 */
#include "Feature/NarrativeBehavior/Music/MusicZoneComponent.h"

#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Narrative/Music/MusicCueSet.h"
#include "Feature/NarrativeBehavior/Music/MusicDirectorComponent.h"
#include "Feature/NarrativeBehavior/Music/MusicDirectorSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/StreamableManager.h"

IMPLEMENT_CLASS(UMusicZoneComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CueSetOverride, Edit);
    REFLECT_PROPERTY(Class, bReturnToLevelSongOnEnd, Edit);
    // Reflected because the room's dynamic delegates bind to these handlers by name.
    REFLECT_FUNCTION(Class, HandleCombatRoomStart, {}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleCombatRoomEnd, {}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleCombatRoomReset, {}, FUNC_None);
}

UMusicZoneComponent::UMusicZoneComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

void UMusicZoneComponent::BeginPlay()
{
    Super::BeginPlay();
    ACombatRoom* CombatRoom = GetOwner<ACombatRoom>();
    if (!CombatRoom)
    {
        return;
    }
    Room = CombatRoom;
    CombatRoom->OnCombatRoomStart.AddUniqueDynamic(this, &UMusicZoneComponent::HandleCombatRoomStart);
    CombatRoom->OnCombatRoomEnd.AddUniqueDynamic(this, &UMusicZoneComponent::HandleCombatRoomEnd);
    CombatRoom->OnCombatRoomReset.AddUniqueDynamic(this, &UMusicZoneComponent::HandleCombatRoomReset);
    if (CombatRoom->IsStartCutsceneAlreadyPlayed())
    {
        // A room whose start cutscene has already played counts as started once, so its next start
        // sends ZoneRestart.
        ZoneStartCount = 1;
    }
    if (CueSetOverride && !CueSetOverride->GetMusic().IsNull())
    {
        // Loads the track ahead of time, so the synchronous load in StartCueSet need not stall
        // when the fight begins. The kept handle holds the music in memory until EndPlay.
        OverrideMusicLoad =
            FStreamableManager::Get().RequestAsyncLoad(CueSetOverride->GetMusic().ToSoftObjectPath());
    }
}

void UMusicZoneComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACombatRoom* CombatRoom = Room.Get())
    {
        CombatRoom->OnCombatRoomStart.RemoveDynamic(this, &UMusicZoneComponent::HandleCombatRoomStart);
        CombatRoom->OnCombatRoomEnd.RemoveDynamic(this, &UMusicZoneComponent::HandleCombatRoomEnd);
        CombatRoom->OnCombatRoomReset.RemoveDynamic(this, &UMusicZoneComponent::HandleCombatRoomReset);
    }
    Room = nullptr;
    if (OverrideMusicLoad)
    {
        if (OverrideMusicLoad->IsLoadingInProgress())
        {
            OverrideMusicLoad->CancelHandle();
        }
        OverrideMusicLoad->ReleaseHandle();
        OverrideMusicLoad.Reset();
    }
    Super::EndPlay(EndPlayReason);
}

void UMusicZoneComponent::HandleCombatRoomStart()
{
    UMusicDirectorComponent* Director = UMusicDirectorSubsystem::GetDirector(this);
    if (Director && CueSetOverride)
    {
        // The set is swapped before the cue is sent, so that the zone cue is looked up in the
        // override and not in the level's set.
        Director->PlayCueSet(CueSetOverride);
    }
    // Counted even without a director. From 0 the value before is 0, a first start; the next one
    // sees 1 and is a restart.
    const int32 StartsBefore = ZoneStartCount++;
    if (Director)
    {
        Director->SendCuesWhen(StartsBefore == 0 ? EMusicCueWhen::ZoneFirstStart
                                                 : EMusicCueWhen::ZoneRestart);
    }
}

void UMusicZoneComponent::HandleCombatRoomEnd()
{
    if (UMusicDirectorComponent* Director = UMusicDirectorSubsystem::GetDirector(this))
    {
        Director->SendCuesWhen(EMusicCueWhen::ZoneEnd);
    }
    // Comes after the ZoneEnd cue, which is meant for the zone's own music while that is still
    // current.
    ReturnToLevelSongIfOverridden();
    // A finished room starts over: its next start is a first start again.
    ZoneStartCount = 0;
}

void UMusicZoneComponent::HandleCombatRoomReset()
{
    if (UMusicDirectorComponent* Director = UMusicDirectorSubsystem::GetDirector(this))
    {
        Director->SendCuesWhen(EMusicCueWhen::ZoneReset);
    }
    // The start count stays: the next start is a restart.
    ReturnToLevelSongIfOverridden();
}

// Does nothing without an override, since the zone then never replaced the level's music.
void UMusicZoneComponent::ReturnToLevelSongIfOverridden()
{
    UMusicDirectorComponent* Director = UMusicDirectorSubsystem::GetDirector(this);
    if (Director && bReturnToLevelSongOnEnd && CueSetOverride)
    {
        Director->ReturnToLevelSong();
    }
}
