/*
 * Loads level sequences from JSON text and checks what they do when played and how bad content is
 * refused. Each text goes through the fixture's Load, which saves it under the content directory
 * and then asks the asset registry for it by path. The first test binds spawned actors to a good
 * sequence and plays it to its end. The second makes one replacement at a time in that same text
 * and expects a null asset with a telling message. The montage file from SetUp has to exist before
 * either test loads.
 */
#include "MovieScene/MovieScene.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Misc/FileSystem.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/MovieSceneTracks.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// A one-second door sequence at 30 frames per second: a camera cut for its first half (blending in
// over 3 frames), an opening montage and a visibility key on the "Door" binding, an event at frame 15.
constexpr const TCHAR* DoorSequence = TEXT(R"({
  "Class": "/Script/LevelSequence.LevelSequence",
  "Properties": { "MovieScene": { "Class": "/Script/MovieScene.MovieScene", "Name": "MovieScene", "Properties": {
    "DisplayRate": { "Numerator": 30, "Denominator": 1 },
    "PlaybackStartFrame": 0, "PlaybackEndFrame": 30,
    "Tracks": [ { "Class": "/Script/MovieSceneTracks.MovieSceneEventTrack", "Properties": { "Sections": [
      { "Class": "/Script/MovieSceneTracks.MovieSceneEventSection", "Properties": { "StartFrame": 0, "EndFrame": 30,
        "Keys": [ { "Frame": 15, "FunctionName": "OnDoorOpen" } ] } } ] } } ],
    "CameraCutTrack": { "Class": "/Script/MovieSceneTracks.MovieSceneCameraCutTrack", "Properties": {
      "bCanBlend": true, "Sections": [
      { "Class": "/Script/MovieSceneTracks.MovieSceneCameraCutSection", "Properties": { "StartFrame": 0,
        "EndFrame": 15, "CameraBindingID": { "BindingName": "Camera" }, "Easing": { "AutoEaseInDuration": 3 } } } ] } },
    "ObjectBindings": [
      { "BindingName": "Door", "Tags": ["Door"], "Tracks": [
        { "Class": "/Script/MovieSceneTracks.MovieSceneSkeletalAnimationTrack", "Properties": { "Sections": [
          { "Class": "/Script/MovieSceneTracks.MovieSceneSkeletalAnimationSection", "Properties": {
            "StartFrame": 0, "EndFrame": 30, "Params": { "Animation": "/Game/Cinematics/AM_Open.AM_Open" } } } ] } },
        { "Class": "/Script/MovieSceneTracks.MovieSceneVisibilityTrack", "Properties": { "Sections": [
          { "Class": "/Script/MovieSceneTracks.MovieSceneVisibilitySection", "Properties": {
            "StartFrame": 0, "EndFrame": 30, "Keys": [ { "Frame": 20, "bValue": false } ] } } ] } } ] },
      { "BindingName": "Camera" } ] } } }
})");

// Two seconds long, twice the sequence's 30 frames at 30 per second, so the montage cannot run out
// by itself while the sequence plays. It carries no name: the object is named after its path.
constexpr const TCHAR* OpenMontage =
    TEXT(R"({ "Class": "/Script/Engine.AnimMontage", "Properties": { "SequenceLength": 2.0 } })");

class FLevelSequenceAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests can use the world
        // without checking it again.
        ASSERT_TRUE(Game.IsReady());
        // Must come before any load: it is what makes /Game/Cinematics/X resolve to
        // /mem/Content/Cinematics/X.json, the place Load writes to.
        FAssetRegistry::Get().SetContentDir(TEXT("/mem/Content"));
        // The door sequence refers to this montage by path, so the file has to be there before the
        // sequence is loaded.
        ASSERT_TRUE(
            IFileSystem::Get().SaveStringToFile(OpenMontage, TEXT("/mem/Content/Cinematics/AM_Open.json")));
    }
    // The registry is reached through a static accessor and is not owned by the fixture, so the
    // content directory set above is undone by hand. TearDown runs before the members are
    // destroyed, while Game still exists.
    void TearDown() override { FAssetRegistry::Get().Reset(); }

    // Writes the text as /Game/Cinematics/<Name> and loads it.
    ULevelSequence* Load(const FString& Name, const FString& Text, FString& OutError)
    {
        // Name serves as file, package and object name: LS_Door is saved as LS_Door.json and
        // loaded as /Game/Cinematics/LS_Door.LS_Door.
        const FString File = TEXT("/mem/Content/Cinematics/") + Name + TEXT(".json");
        if (!IFileSystem::Get().SaveStringToFile(Text, *File))
        {
            // Gives callers that print OutError a reason for the null when the load was not even
            // tried.
            OutError = TEXT("not written");
            return nullptr;
        }
        const FString Path = FString::Printf(TEXT("/Game/Cinematics/%s.%s"), *Name, *Name);
        return Cast<ULevelSequence>(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(Path), &OutError));
    }

    FEngineTestFixture Game;
};
} // namespace

class ADoorTestActor : public ACharacter
{
    DECLARE_CLASS(ADoorTestActor, ACharacter)
public:
    // A count rather than a flag, so a key that fires twice shows up as 2.
    int32 Opened = 0;
    void OnDoorOpen() { ++Opened; }
};

IMPLEMENT_CLASS(ADoorTestActor, "/Script/EngineTests")
{
    // The event key names its function by the string "OnDoorOpen", so the name registered here has
    // to match the one in the JSON.
    REFLECT_FUNCTION(Class, OnDoorOpen);
}

TEST_F(FLevelSequenceAssetTest, ASequenceFromContentLoadsAndPlaysOnItsBindings)
{
    FString Error;
    ULevelSequence* Sequence = Load(TEXT("LS_Door"), DoorSequence, Error);
    ASSERT_NE(Sequence, nullptr) << *Error;
    const UMovieScene* Scene = Sequence->GetMovieScene();
    ASSERT_NE(Scene, nullptr);
    EXPECT_EQ(Scene->GetPlaybackFrameCount(), 30);
    // The tag and the binding name happen to be the same word. The lookup goes by tag, and the ids
    // it returns are built from the binding name.
    EXPECT_EQ(Scene->FindBindingsByTag(FName(TEXT("Door"))),
              TArray<FMovieSceneObjectBindingID>({FMovieSceneObjectBindingID(FName(TEXT("Door")))}));

    UWorld* World = Game.World();
    APlayerController* Controller = World->GetFirstPlayerController();
    ADoorTestActor* Door = World->SpawnActor<ADoorTestActor>();
    // The montage plays through the mesh's anim instance, which has to exist before the sequence
    // starts.
    Door->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
    AActor* Camera = World->SpawnActor<AActor>();
    ALevelSequenceActor* Actor = nullptr;
    ULevelSequencePlayer* Player = ULevelSequencePlayer::CreateLevelSequencePlayer(
        World, Sequence, FMovieSceneSequencePlaybackSettings(), Actor);
    ASSERT_NE(Player, nullptr);
    Actor->SetBindingByTag(FName(TEXT("Door")), {Door});
    Actor->SetBinding(FMovieSceneObjectBindingID(FName(TEXT("Camera"))), {Camera});
    // The event track sits on the scene itself and not on the "Door" binding, so its key reaches
    // the actors listed here. Being bound as well does not earn Door a second call.
    Actor->AdditionalEventReceivers.Add(Door);
    Player->Play();
    Game.TickFrames(2);
    UAnimMontage* Playing = Door->GetMesh()->GetAnimInstance()->GetCurrentActiveMontage();
    ASSERT_NE(Playing, nullptr);
    EXPECT_EQ(Playing->GetName(), FString(TEXT("AM_Open")));
    // The ease-in lasts 3 frames at 30 per second, 0.1 s. This early the blend is still running,
    // so the camera is the pending view target.
    EXPECT_EQ(Controller->PlayerCameraManager->GetPendingViewTarget(), Camera)
        << "the cut blends in over its ease-in";
    // With the two ticks above this makes 60, enough to pass the event at frame 15 (0.5 s), the
    // visibility key at frame 20 (about 0.67 s) and the end at 1 s.
    Game.TickFrames(58);
    EXPECT_EQ(Door->Opened, 1);
    // Still hidden after the end: with default settings the sequence leaves its changes in place.
    EXPECT_TRUE(Door->IsHidden());
    EXPECT_FALSE(Player->IsPlaying());
}

TEST_F(FLevelSequenceAssetTest, BadSequenceContentIsRefusedWithWhereAndWhy)
{
    struct FCase
    {
        // Must match the text of DoorSequence to the letter, spaces included.
        const TCHAR* Find;
        const TCHAR* Replace;
        // A part of the expected message, not the whole of it.
        const char* Error;
    };
    // Punctuation in the search text decides which place is hit. "Camera" followed by a brace and
    // a comma matches just the camera cut's id, so the cut points at "Lens", which no binding
    // carries. Without the comma it matches the cut's id and the binding itself, so renaming to
    // "Door" leaves two bindings with one name. Indices in the expected messages count from zero:
    // ObjectBindings[1] is the second binding.
    const FCase Cases[] = {
        {TEXT(R"("Denominator": 1)"), TEXT(R"("Denominator": 0)"), "DisplayRate 30/0"},
        {TEXT(R"("Numerator": 30)"), TEXT(R"("Numerator": -30)"), "must not be negative"},
        {TEXT(R"("PlaybackEndFrame": 30)"), TEXT(R"("PlaybackEndFrame": -1)"), "runs backwards"},
        {TEXT(R"({ "BindingName": "Camera" })"), TEXT(R"({ "BindingName": "Door" })"),
         "needs a name of its own"},
        {TEXT(R"("BindingName": "Camera" },)"), TEXT(R"("BindingName": "Lens" },)"), "not a binding"},
        {TEXT(R"({ "BindingName": "Camera" })"), TEXT(R"({ "Tags": ["Cam"] })"), "ObjectBindings[1]"},
        {TEXT(R"("Frame": 15, "FunctionName": "OnDoorOpen")"),
         TEXT(R"("Frame": 45, "FunctionName": "OnDoorOpen")"),
         "key 0 at frame 45 is outside the section [0, 30)"},
        {TEXT(R"("FunctionName": "OnDoorOpen")"), TEXT(R"("FunctionName": "")"), "names no function"},
        {TEXT(R"("Params": { "Animation": "/Game/Cinematics/AM_Open.AM_Open" })"),
         TEXT(R"("Params": { "Animation": null })"),
         "binding Door track 0 (MovieSceneSkeletalAnimationTrack) section 0: no montage"},
        {TEXT(R"("Animation": "/Game/Cinematics/AM_Open.AM_Open")"),
         TEXT(R"("Animation": "/Game/Cinematics/AM_Open.AM_Open", "PlayRate": 0)"), "play rate"},
        {TEXT(R"("StartFrame": 0, "EndFrame": 30, "Keys": [ { "Frame": 20)"),
         TEXT(R"("StartFrame": 10, "EndFrame": 5, "Keys": [ { "Frame": 20)"), "runs backwards"},
        {TEXT(R"("Easing": { "AutoEaseInDuration": 3 })"), TEXT(R"("Easing": { "AutoEaseInDuration": -3 })"),
         "an easing is negative"},
        {TEXT(R"("Tracks": [ { "Class": "/Script/MovieSceneTracks.MovieSceneEventTrack")"),
         TEXT(R"("Tracks": [ null, { "Class": "/Script/MovieSceneTracks.MovieSceneEventTrack")"),
         "Tracks[0]: no track"},
        {TEXT(R"("Tracks": [ { "Class": "/Script/MovieSceneTracks.MovieSceneEventTrack")"),
         TEXT(R"("Tracks": [ { "Class": "/Script/MovieSceneTracks.MovieSceneVisibilityTrack")"),
         "cannot sit on the movie scene itself"},
        {TEXT(R"({ "Class": "/Script/MovieSceneTracks.MovieSceneEventSection")"),
         TEXT(R"({ "Class": "/Script/MovieSceneTracks.MovieSceneAudioSection")"),
         "needs a MovieSceneEventSection"},
        {TEXT(R"("CameraCutTrack": { "Class": "/Script/MovieSceneTracks.MovieSceneCameraCutTrack")"),
         TEXT(R"("CameraCutTrack": { "Class": "/Script/MovieSceneTracks.MovieSceneEventTrack")"),
         "CameraCutTrack: needs a MovieSceneCameraCutTrack"},
        {TEXT(R"({ "Class": "/Script/MovieSceneTracks.MovieSceneEventTrack")"),
         TEXT(R"({ "Class": "/Script/MovieScene.MovieSceneTrack")"), "is not a concrete MovieSceneTrack"},
    };
    // Numbers the assets LS_Bad0, LS_Bad1 and so on, so no case can be answered by an asset that
    // an earlier one left behind.
    int32 Index = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Error);
        const FString Text = FString(DoorSequence).Replace(Case.Find, Case.Replace);
        // If DoorSequence is edited and a search text no longer matches, the unchanged and valid
        // text would be loaded. This stops the test with the real cause instead.
        ASSERT_NE(Text, FString(DoorSequence)) << "the case changes the file";
        FString Error;
        EXPECT_EQ(Load(FString::Printf(TEXT("LS_Bad%d"), Index++), Text, Error), nullptr);
        // A null asset alone could also mean that the file was not written or that something else
        // was wrong. The message ties the refusal to the defect of this case.
        EXPECT_TRUE(Error.Contains(Case.Error)) << *Error;
    }
    FString Error;
    // Leaving the movie scene out altogether is not a load error, unlike a movie scene with bad
    // content.
    ULevelSequence* Empty =
        Load(TEXT("LS_Empty"), TEXT(R"({ "Class": "/Script/LevelSequence.LevelSequence" })"), Error);
    ASSERT_NE(Empty, nullptr) << *Error;
    EXPECT_EQ(Empty->GetMovieScene(), nullptr)
        << "a sequence without a movie scene loads; it ends when played";
}
