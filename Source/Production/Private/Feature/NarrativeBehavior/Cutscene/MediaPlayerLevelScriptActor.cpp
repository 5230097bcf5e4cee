/*
 * Plays a movie as a whole level and moves the chapter on when it ends. BeginPlay takes the movie
 * player and texture from the game configuration, hands the player and the subtitle timing to the
 * subtitle subsystem, binds to the player's end event and then leaves the start to the loading
 * gate. The end handler drops the runtime references, advances the chapter progress, saves it and
 * opens the next level. MediaPlayer and EndReachedHandle belong together: the binding can be
 * removed only while both are still set.
 */
#include "Feature/NarrativeBehavior/Cutscene/MediaPlayerLevelScriptActor.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/Narrative/Subtitle/SubtitleMoviePlayerSubsystem.h"
#include "Feature/Narrative/Subtitle/SubtitleMovieTimeCodeDataAsset.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Logging/LogMacros.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "Media/MediaTexture.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogMovieLevel, Log, All);

IMPLEMENT_CLASS(AMediaPlayerLevelScriptActor, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags RunTime = CPF_Transient | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, MediaSource, Edit);
    REFLECT_PROPERTY(Class, SubtitleMovieTimeCodeDataAssetSoftObjectPtr, Edit);
    REFLECT_PROPERTY(Class, MediaPlayer, RunTime);
    REFLECT_PROPERTY(Class, SubtitleMovieTimeCodeDataAsset, RunTime);
    REFLECT_FUNCTION(Class, OnMediaPlayerEndReached, {}, FUNC_None);
}

AMediaPlayerLevelScriptActor::AMediaPlayerLevelScriptActor()
{
    PrimaryActorTick.bCanEverTick = false;
}

AMediaPlayerLevelScriptActor::AMediaPlayerLevelScriptActor(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = false;
}

void AMediaPlayerLevelScriptActor::BeginPlay()
{
    Super::BeginPlay();
    if (!MediaSource)
    {
        return;
    }
    SubtitleMovieTimeCodeDataAsset = SubtitleMovieTimeCodeDataAssetSoftObjectPtr.LoadSynchronous();
    // A movie without its subtitles still plays: stopping here would leave the player on a black
    // level with nothing to end it.
    if (!SubtitleMovieTimeCodeDataAsset)
    {
        UE_LOG(LogMovieLevel, Warning,
               TEXT("Movie level %s: no subtitle asset loads (%s); the movie plays without subtitles"),
               *GetName(), *SubtitleMovieTimeCodeDataAssetSoftObjectPtr.ToString());
    }
    const UConfigGame* Config = UConfigGame::Get();
    UMediaPlayer* Player = Config ? Config->GetMediaPlayerCutSceneMovie() : nullptr;
    UMediaTexture* Texture = Config ? Config->GetMediaTextureCutSceneMovie() : nullptr;
    if (!Player || !Texture)
    {
        UE_LOG(LogMovieLevel, Warning,
               TEXT("Movie level %s: the movie player or texture of the configuration is missing"),
               *GetName());
        return;
    }
    // With AutoClear the texture goes back to its clear colour when no movie is playing, instead
    // of holding a last frame.
    Texture->AutoClear = true;
    USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this);
    if (USubtitleMoviePlayerSubsystem* MovieSubtitles =
            Subtitles ? Subtitles->GetSubtitleMoviePlayerSubsystem() : nullptr)
    {
        MovieSubtitles->SetMediaPlayer(Player);
        // The asset may be null here, after the warning above, and is passed on all the same.
        MovieSubtitles->SetSubtitleMovieTimeCodeDataAsset(SubtitleMovieTimeCodeDataAsset);
    }
    // Has to be set before the two steps below: UnbindEndReached and StartMovie both work on this
    // member, not on the local pointer.
    MediaPlayer = Player;
    UnbindEndReached();
    // Bound before the source opens, so the end of even a very short movie is heard.
    EndReachedHandle =
        Player->OnEndReached.AddUObject(this, &AMediaPlayerLevelScriptActor::OnMediaPlayerEndReached);
    // With a gate the movie waits until loading has finished; without one it starts at once. The
    // delegate holds this actor weakly and does not keep it alive.
    if (ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(this))
    {
        Gate->RunWhenFinished(
            FOnLoadingGateFinished::CreateUObject(this, &AMediaPlayerLevelScriptActor::StartMovie));
        return;
    }
    StartMovie();
}

void AMediaPlayerLevelScriptActor::StartMovie()
{
    if (MediaPlayer && MediaPlayer->OpenSource(MediaSource))
    {
        MediaPlayer->Play();
    }
}

// Can be called repeatedly: the handle is reset, so a second call removes nothing.
void AMediaPlayerLevelScriptActor::UnbindEndReached()
{
    if (MediaPlayer && EndReachedHandle.IsValid())
    {
        MediaPlayer->OnEndReached.Remove(EndReachedHandle);
    }
    EndReachedHandle.Reset();
}

void AMediaPlayerLevelScriptActor::OnMediaPlayerEndReached()
{
    // Unbinding comes before the pointer is cleared, because afterwards the player's delegate
    // could no longer be reached from here.
    UnbindEndReached();
    MediaPlayer = nullptr;
    SubtitleMovieTimeCodeDataAsset = nullptr;
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    if (!GameInstance->SetNextLevelIndexInChapterProgressData())
    {
        UE_LOG(LogMovieLevel, Warning,
               TEXT("Movie level %s: the chapter has no level after this one; nothing opens"), *GetName());
        return;
    }
    // The index has already moved on, so the saved progress names the next level and not the movie
    // just seen.
    GameInstance->SaveChapterProgressData();
    GameInstance->OpenNextChapterFromChapterProgressData();
}

void AMediaPlayerLevelScriptActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // The player is shared by every movie level and outlives this one.
    UnbindEndReached();
    Super::EndPlay(EndPlayReason);
}
