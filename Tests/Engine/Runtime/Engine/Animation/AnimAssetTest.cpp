/*
 * Checks that animation assets written as JSON load with the values and links they describe, that
 * broken ones are refused with a reason, and that a montage adds up root motion from its segments.
 * The first three tests share a fixture: Write puts content files into a memory file system,
 * PathOf turns a short name into an object path, and a load by that path then goes through a soft
 * pointer, LoadObject or the asset registry. Files that an asset refers to are written before
 * anything is loaded. The root motion test at the end needs no files and builds its objects in
 * memory.
 */
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotify.h"
#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotifyWindow.h"
#include "Animation/AnimSequence.h"
#include "Animation/BlendSpace.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Misc/FileSystem.h"
#include "Misc/Paths.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Content files in a memory file system under /Project/Content; everything loaded is freed after.
class FAnimContentTest : public ::testing::Test
{
protected:
    FAnimContentTest() : Scope(FileSystem) { FPaths::SetRoot(TEXT("/Project/")); }
    // Runs while FileSystem and Scope still exist, since members are destroyed after the
    // destructor body. The packages are marked first and then collected in one pass; a name that
    // left no package behind is skipped by the null check. Resetting the registry and the root
    // afterwards keeps the content of one test from reaching the next.
    ~FAnimContentTest() override
    {
        for (const FString& Package : Written)
        {
            if (UPackage* Found = FindPackage(*Package))
            {
                Found->MarkAsGarbage();
            }
        }
        CollectGarbage();
        FAssetRegistry::Get().Reset();
        FPaths::SetRoot(FString());
    }

    // Writes /Game/Anim/<Name> as a content file of Class with the given properties.
    void Write(const FString& Name, const FString& Class, const FString& Properties)
    {
        // Properties is pasted in without quotes, so it must already be a complete JSON object,
        // while Class is only the short name that completes the /Script/Engine path.
        const FString Text =
            FString::Printf(TEXT(R"({"Class": "/Script/Engine.%s", "Properties": %s})"), *Class, *Properties);
        // A failed assertion returns from Write alone: the name is then not added to Written, and
        // the calling test carries on.
        ASSERT_TRUE(
            FileSystem.SaveStringToFile(Text, *(TEXT("/Project/Content/Anim/") + Name + TEXT(".json"))));
        Written.Add(TEXT("/Game/Anim/") + Name);
    }
    // Loads AM_Slash once more just to get the reason as text, because LoadSynchronous hands back
    // a pointer and no error. The call sits in the message of an assertion, which is evaluated
    // only on failure, so a passing test does not load twice.
    static FString Game_LastError()
    {
        FString Error;
        FAssetRegistry::Get().LoadAsset(FSoftObjectPath(PathOf(TEXT("AM_Slash"))), &Error);
        return Error;
    }
    // An object path names the package and then the object inside it, here with the same name:
    // AS_Slash becomes /Game/Anim/AS_Slash.AS_Slash.
    static FString PathOf(const FString& Name)
    {
        return FString::Printf(TEXT("/Game/Anim/%s.%s"), *Name, *Name);
    }

    FMemoryFileSystem FileSystem;
    // Must stay below FileSystem, which it is constructed from: members are built in this order
    // and destroyed in reverse, so the scope ends before the file system it refers to.
    FScopedFileSystem Scope;
    TArray<FString> Written;
};

// Two root keys over one second make a straight line, so the root at time t is at (100t, 0, 40t).
constexpr const TCHAR* SlashSequence = TEXT(R"({"SequenceLength": 1.0, "bEnableRootMotion": true,
    "RootMotionTrack": [{"X": 0, "Y": 0, "Z": 0}, {"X": 100, "Y": 0, "Z": 40}]})");
} // namespace

TEST_F(FAnimContentTest, MontagesLoadThroughSoftReferencesWithTheirSequencesAndNotifies)
{
    Write(TEXT("SKEL_Hero"), TEXT("Skeleton"), TEXT(R"({"Bones": [{"BoneName": "root"},
        {"BoneName": "hand_r", "ParentName": "root", "ReferencePose": {"Translation": {"X": 0, "Y": 30, "Z": 90}}}],
        "Sockets": [{"SocketName": "Weapon", "BoneName": "hand_r"}]})"));
    Write(TEXT("AS_Slash"), TEXT("AnimSequence"), SlashSequence);
    // Recover is listed before Default, and the window at 0.2 after the hit at 0.4, so the checks
    // below can tell time order from file order.
    Write(TEXT("AM_Slash"), TEXT("AnimMontage"), TEXT(R"({"SequenceLength": 1.0,
        "Skeleton": "/Game/Anim/SKEL_Hero.SKEL_Hero",
        "BlendOut": {"BlendTime": 0.2},
        "CompositeSections": [{"SectionName": "Recover", "StartTime": 0.6}, {"SectionName": "Default", "StartTime": 0,
                               "NextSectionName": "Recover"}],
        "SlotAnimTracks": [{"SlotName": "UpperBody", "AnimTrack": {"AnimSegments": [
            {"AnimReference": "/Game/Anim/AS_Slash.AS_Slash", "AnimEndTime": 1.0}]}}],
        "Notifies": [
            {"TriggerTime": 0.4, "Notify": {"Class": "/Script/Engine.AnimNotify_PlayMontageNotify", "Name": "Hit",
                                            "Properties": {"NotifyName": "Hit"}}},
            {"TriggerTime": 0.2, "Duration": 0.3, "NotifyStateClass": {
                "Class": "/Script/Engine.AnimNotify_PlayMontageNotifyWindow", "Name": "Window"}}]})"));

    const TSoftObjectPtr<UAnimMontage> Soft(FSoftObjectPath(PathOf(TEXT("AM_Slash"))));
    UAnimMontage* Montage = Soft.LoadSynchronous();
    ASSERT_NE(Montage, nullptr) << *Game_LastError();
    EXPECT_FLOAT_EQ(Montage->GetDefaultBlendOutTime(), 0.2f);
    ASSERT_EQ(Montage->GetNumSections(), 2);
    EXPECT_EQ(Montage->GetSectionName(0), FName(TEXT("Default"))) << "sections are kept in time order";
    EXPECT_EQ(Montage->GetNextSectionIndex(0), 1);
    // The last section runs to the end of the montage: 1.0 - 0.6 = 0.4. Position 0.7 lies past 0.6
    // and so falls into the same section.
    EXPECT_FLOAT_EQ(Montage->GetSectionLength(1), 0.4f);
    EXPECT_EQ(Montage->GetSectionIndexFromPosition(0.7f), 1);
    ASSERT_NE(Montage->GetSkeleton(), nullptr);
    EXPECT_EQ(Montage->GetSkeleton()->FindBoneIndex(FName(TEXT("hand_r"))), 1);
    EXPECT_EQ(Montage->GetSkeleton()->GetParentIndex(1), 0);

    // Loading the sequence by its path must give the very object the montage refers to and not a
    // second copy, which is why the segment is compared by pointer.
    const UAnimSequence* Slash = LoadObject<UAnimSequence>(nullptr, *PathOf(TEXT("AS_Slash")));
    ASSERT_NE(Slash, nullptr);
    EXPECT_EQ(Montage->SlotAnimTracks[0].AnimTrack.AnimSegments[0].AnimReference, Slash);
    EXPECT_TRUE(Montage->HasRootMotion());
    // The root is at (25, 0, 10) at 0.25 and at (75, 0, 30) at 0.75, and the difference is the
    // motion of the range.
    EXPECT_TRUE(
        Montage->ExtractRootMotionFromTrackRange(0.25f, 0.75f).GetTranslation().Equals(FVector(50, 0, 20)));

    ASSERT_EQ(Montage->Notifies.Num(), 2);
    // Notifies stay in file order, unlike the sections: index 0 is the hit at 0.4 and index 1 the
    // window at 0.2. Code that walks this array cannot take it as sorted by time.
    const auto* Hit = Cast<UAnimNotify_PlayMontageNotify>(Montage->Notifies[0].Notify);
    ASSERT_NE(Hit, nullptr);
    EXPECT_EQ(Hit->NotifyName, FName(TEXT("Hit")));
    EXPECT_EQ(Hit->GetOuter(), Montage) << "notifies are instanced into their asset";
    EXPECT_TRUE(Montage->Notifies[0].IsBranchingPoint());
    EXPECT_NE(Cast<UAnimNotify_PlayMontageNotifyWindow>(Montage->Notifies[1].NotifyStateClass), nullptr);
    // A window ends at its trigger time plus its duration: 0.2 + 0.3.
    EXPECT_FLOAT_EQ(Montage->Notifies[1].GetEndTriggerTime(), 0.5f);
}

TEST_F(FAnimContentTest, MeshesAndBlendSpacesLoadAsData)
{
    Write(TEXT("SKEL_Arm"), TEXT("Skeleton"), TEXT(R"({"Bones": [{"BoneName": "root"},
        {"BoneName": "arm", "ParentName": "root", "ReferencePose": {"Translation": {"X": 10, "Y": 0, "Z": 0}}}]})"));
    Write(TEXT("SK_Arm"), TEXT("SkeletalMesh"), TEXT(R"({"Skeleton": "/Game/Anim/SKEL_Arm.SKEL_Arm",
        "Sockets": [{"SocketName": "Tip", "BoneName": "arm",
                     "RelativeTransform": {"Translation": {"X": 5, "Y": 0, "Z": 0}}}],
        "Bounds": {"Min": {"X": -20, "Y": -5, "Z": -5}, "Max": {"X": 20, "Y": 5, "Z": 5}}})"));
    Write(TEXT("BS_Move"), TEXT("BlendSpace"), TEXT(R"({"BlendParameters": [
        {"DisplayName": "Speed", "Min": 0, "Max": 600, "GridNum": 4}, {"DisplayName": "Direction", "Min": -180,
         "Max": 180}]})"));

    const USkeletalMesh* Mesh = LoadObject<USkeletalMesh>(nullptr, *PathOf(TEXT("SK_Arm")));
    ASSERT_NE(Mesh, nullptr);
    FTransform Tip;
    // A socket is resolved through its bone and the bone's parents: root at 0, arm at 10 and the
    // socket's own 5 give X = 15.
    ASSERT_TRUE(Mesh->GetComponentSpaceTransform(FName(TEXT("Tip")), Tip));
    EXPECT_TRUE(Tip.GetTranslation().Equals(FVector(15, 0, 0)));
    // Corners given are bounds.
    EXPECT_TRUE(Mesh->Bounds.bIsValid);
    // The extent is half the size on each axis: (20 - -20) / 2 = 20 for X and (5 - -5) / 2 = 5 for
    // Y and Z.
    EXPECT_EQ(Mesh->GetBounds().BoxExtent, FVector(20, 5, 5));

    const UBlendSpace* BlendSpace = LoadObject<UBlendSpace>(nullptr, *PathOf(TEXT("BS_Move")));
    ASSERT_NE(BlendSpace, nullptr);
    EXPECT_EQ(BlendSpace->FindBlendParameterIndex(TEXT("Direction")), 1);
    EXPECT_FLOAT_EQ(BlendSpace->GetBlendParameter(0)->Max, 600.0f);
    // Two parameters are given, so index 2 is the first one past the end and must yield null.
    EXPECT_EQ(BlendSpace->GetBlendParameter(2), nullptr);
}

// Each case is written as its own file and loaded twice. The second load must fail with the same
// reason, which would not hold if the first had left a partly filled object to be found under that
// path.
TEST_F(FAnimContentTest, BadAnimationContentIsRefusedWithTheReasonAndTwice)
{
    struct FBadCase
    {
        const TCHAR* Class;
        const TCHAR* Properties;
        const TCHAR* Reason;
    };
    // Reason is matched as a part of the error, so it holds just the field or index that must be
    // named. Ranges are checked against the sequence length: a notify at 0.5 lasting 0.8 would end
    // at 1.3, past 1. For duplicates the later entry is blamed, hence index 1 for the second A and
    // the second root. A parent bone has to come before its child, so hand at index 0 fails
    // although arm follows it.
    const FBadCase Cases[] = {
        {TEXT("AnimSequence"), TEXT(R"({"SequenceLength": -1})"), TEXT("SequenceLength")},
        {TEXT("AnimSequence"), TEXT(R"({"SequenceLength": 1, "RateScale": "NaN"})"), TEXT("RateScale")},
        {TEXT("AnimSequence"), TEXT(R"({"SequenceLength": 1, "Notifies": [{"TriggerTime": 2}]})"),
         TEXT("Notifies[0]: TriggerTime")},
        {TEXT("AnimSequence"),
         TEXT(R"({"SequenceLength": 1, "Notifies": [{"TriggerTime": 0.5, "Duration": 0.8}]})"),
         TEXT("Notifies[0]: Duration")},
        {TEXT("AnimSequence"), TEXT(R"({"SequenceLength": 1, "RootMotionTrack": [{"X": "Inf"}]})"),
         TEXT("RootMotionTrack.[0].X: \"Inf\" is not a finite number")},
        {TEXT("AnimMontage"), TEXT(R"({"SequenceLength": 1, "BlendIn": {"BlendTime": -0.1}})"),
         TEXT("BlendIn")},
        {TEXT("AnimMontage"),
         TEXT(R"({"SequenceLength": 1, "CompositeSections": [{"SectionName": "A"}, {"SectionName": "A"}]})"),
         TEXT("CompositeSections[1]")},
        {TEXT("AnimMontage"),
         TEXT(
             R"({"SequenceLength": 1, "CompositeSections": [{"SectionName": "A", "NextSectionName": "B"}]})"),
         TEXT("NextSectionName B")},
        {TEXT("AnimMontage"),
         TEXT(R"({"SequenceLength": 1, "CompositeSections": [{"SectionName": "A", "StartTime": 3}]})"),
         TEXT("CompositeSections[0]")},
        {TEXT("AnimMontage"),
         TEXT(
             R"({"SequenceLength": 1, "SlotAnimTracks": [{"AnimTrack": {"AnimSegments": [{"AnimEndTime": 1}]}}]})"),
         TEXT("needs an AnimReference")},
        {TEXT("Skeleton"),
         TEXT(R"({"Bones": [{"BoneName": "hand", "ParentName": "arm"}, {"BoneName": "arm"}]})"),
         TEXT("Bones[0]: the parent arm")},
        {TEXT("Skeleton"), TEXT(R"({"Bones": [{"BoneName": "root"}, {"BoneName": "root"}]})"),
         TEXT("Bones[1]")},
        {TEXT("Skeleton"), TEXT(R"({"Sockets": [{"SocketName": "S", "BoneName": "missing"}]})"),
         TEXT("Sockets[0]")},
        {TEXT("BlendSpace"), TEXT(R"({"BlendParameters": [{"Min": 5, "Max": 1}]})"),
         TEXT("BlendParameters[0]")},
        {TEXT("SkeletalMesh"), TEXT(R"({"Sockets": [{"SocketName": "Tip", "BoneName": "arm"}]})"),
         TEXT("Sockets[0]: needs a name and a bone")},
        {TEXT("SkeletalMesh"),
         TEXT(R"({"Bounds": {"Min": {"X": 10, "Y": 0, "Z": 0}, "Max": {"X": -10, "Y": 5, "Z": 5}}})"),
         TEXT("the bounds' Min (10, 0, 0) lies above their Max (-10, 5, 5)")},
        {TEXT("AnimSequence"), TEXT(R"({"SequenceLength": "long"})"), TEXT("SequenceLength")},
    };
    int32 Index = 0;
    for (const FBadCase& Case : Cases)
    {
        // A new name per case keeps a load from meeting the package or the failure of an earlier
        // case.
        const FString Name = FString::Printf(TEXT("Bad%d"), Index++);
        Write(Name, Case.Class, Case.Properties);
        for (int32 Attempt = 0; Attempt < 2; ++Attempt)
        {
            // Declared inside the loop so that the second attempt cannot pass on text left by the
            // first.
            FString Error;
            EXPECT_EQ(FAssetRegistry::Get().LoadAsset(FSoftObjectPath(PathOf(Name)), &Error), nullptr)
                << Case.Properties << " attempt " << Attempt;
            EXPECT_TRUE(Error.Contains(Case.Reason)) << Case.Properties << ": " << *Error;
        }
    }
}

TEST(AnimRootMotion, MontageRootMotionFollowsItsSegmentsBetweenTwoTimes)
{
    UAnimSequence* Straight = NewObject<UAnimSequence>();
    Straight->SequenceLength = 1.0f;
    Straight->bEnableRootMotion = true;
    // The three keys are spread evenly over the second, at 0, 0.5 and 1.0. The root climbs in the
    // second half only, so a wrong time within the sequence shows up in Z.
    Straight->RootMotionTrack = {FVector(0, 0, 0), FVector(50, 0, 0), FVector(100, 0, 40)};
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Montage->AddSegment(Straight, 0.0f);
    Montage->AddSegment(Straight, 1.0f);
    // At double rate one pass of the sequence takes 0.5 s, so two loops fill the montage from 1.0
    // to 2.0.
    FAnimSegment& Fast = Montage->SlotAnimTracks[0].AnimTrack.AnimSegments[1];
    Fast.AnimPlayRate = 2.0f;
    Fast.LoopingCount = 2;
    Montage->SequenceLength = 2.0f;

    struct FRangeCase
    {
        float Start;
        float End;
        FVector Expected;
    };
    // The range 0.5 to 1.25 crosses both segments: (50, 0, 40) is left of the first, and 0.25 s at
    // double rate reaches 0.5 in the second, adding (50, 0, 0). From 1.0 to 2.0 both loops count
    // in full, so the jump back to the first key must not cancel the motion. A reversed range
    // gives the negated motion, and an empty one gives zero.
    const FRangeCase Cases[] = {
        {0.0f, 0.5f, FVector(50, 0, 0)},    {0.5f, 1.0f, FVector(50, 0, 40)},
        {0.25f, 0.75f, FVector(50, 0, 20)}, {0.75f, 0.25f, FVector(-50, 0, -20)},
        {1.0f, 1.5f, FVector(100, 0, 40)},  {1.0f, 2.0f, FVector(200, 0, 80)},
        {0.5f, 1.25f, FVector(100, 0, 40)}, {0.3f, 0.3f, FVector::ZeroVector},
    };
    for (const FRangeCase& Case : Cases)
    {
        const FVector Got = Montage->ExtractRootMotionFromTrackRange(Case.Start, Case.End).GetTranslation();
        EXPECT_TRUE(Got.Equals(Case.Expected, 1e-4))
            << Case.Start << ".." << Case.End << " got " << Got.X << "," << Got.Y << "," << Got.Z;
    }
    EXPECT_TRUE(Montage->HasRootMotion());
    // The flag is changed on the sequence after the montage was built, so the montage has to
    // consult its segments at the time of the call and cannot keep an earlier answer.
    Straight->bEnableRootMotion = false;
    EXPECT_FALSE(Montage->HasRootMotion());
    EXPECT_TRUE(Montage->ExtractRootMotionFromTrackRange(0.0f, 1.0f).GetTranslation().IsZero());
    // No fixture owns these objects, so the test marks them itself for a later collection.
    Montage->MarkAsGarbage();
    Straight->MarkAsGarbage();
}
