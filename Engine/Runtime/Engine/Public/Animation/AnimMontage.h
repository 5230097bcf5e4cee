// UAnimMontage: a timeline of sections that plays segments of sequences on a slot, with notifies,
// notify states and branching points, blend in and out, and next-section links.
//
// Rules a caller must know:
// - Sections are kept in time order; a section runs from its start to the next section's start
//   (the last one to the end of the montage). A section's NextSectionName links it to the section
//   that plays after it (none: the montage ends there; itself: it loops).
// - The montage's root motion comes from the sequences of its first slot track's segments.
// - Content files are checked when loaded (IsLoadedDataValid): besides the notifies, sections are
//   unique, inside the montage and link to existing sections (they are put in time order after
//   the load); segments reference an
//   animation, have a positive rate and a non-negative range and loop count of at least one;
//   blend times are finite and not negative.
// - The runtime (FAnimMontageInstance, UAnimInstance) reads the asset; it never changes it.
#pragma once

#include "Animation/AnimSequenceBase.h"

struct ENGINE_API FCompositeSection
{
    DECLARE_STRUCT(FCompositeSection)

    FName SectionName;
    float StartTime = 0.0f;
    FName NextSectionName;

    float GetTime() const { return StartTime; }
};

struct ENGINE_API FAnimSegment
{
    DECLARE_STRUCT(FAnimSegment)

    UAnimSequenceBase* AnimReference = nullptr;
    // Where the segment starts on the montage's timeline.
    float StartPos = 0.0f;
    // The part of the animation it plays.
    float AnimStartTime = 0.0f;
    float AnimEndTime = 0.0f;
    float AnimPlayRate = 1.0f;
    int32 LoopingCount = 1;

    // Length on the montage's timeline.
    float GetLength() const;
    float GetEndPos() const { return StartPos + GetLength(); }
};

struct ENGINE_API FAnimTrack
{
    DECLARE_STRUCT(FAnimTrack)

    TArray<FAnimSegment> AnimSegments;
};

struct ENGINE_API FSlotAnimationTrack
{
    DECLARE_STRUCT(FSlotAnimationTrack)

    FName SlotName = FName(TEXT("DefaultSlot"));
    FAnimTrack AnimTrack;
};

class ENGINE_API UAnimMontage : public UAnimSequenceBase
{
    DECLARE_CLASS(UAnimMontage, UAnimSequenceBase)
public:
    FAlphaBlend BlendIn;
    FAlphaBlend BlendOut;
    // Time before the end at which the blend-out starts; negative: the blend-out time.
    float BlendOutTriggerTime = -1.0f;
    bool bEnableAutoBlendOut = true;
    FName SlotGroupName = FName(TEXT("DefaultGroup"));
    TArray<FSlotAnimationTrack> SlotAnimTracks;
    TArray<FCompositeSection> CompositeSections;

    // ---- Sections ------------------------------------------------------------------------------
    int32 GetNumSections() const { return CompositeSections.Num(); }
    int32 GetSectionIndex(FName SectionName) const;
    FName GetSectionName(int32 SectionIndex) const;
    bool IsValidSectionName(FName SectionName) const { return GetSectionIndex(SectionName) != INDEX_NONE; }
    bool IsValidSectionIndex(int32 SectionIndex) const
    {
        return CompositeSections.IsValidIndex(SectionIndex);
    }
    // The section a position lies in (the last one at the very end); INDEX_NONE without sections.
    int32 GetSectionIndexFromPosition(float Position) const;
    // [start, end] of a section; the whole montage for INDEX_NONE.
    void GetSectionStartAndEndTime(int32 SectionIndex, float& OutStartTime, float& OutEndTime) const;
    float GetSectionLength(int32 SectionIndex) const;
    // The index of the section a section links to, or INDEX_NONE.
    int32 GetNextSectionIndex(int32 SectionIndex) const;

    // ---- Building in code ----------------------------------------------------------------------
    // Adds a section (kept in time order); returns false for a taken name.
    bool AddSection(FName SectionName, float StartTime, FName NextSectionName = NAME_None);
    // Adds a segment of Sequence to the first slot track (made when missing) at StartPos, playing
    // the whole sequence once at rate 1; the montage grows to cover it.
    void AddSegment(UAnimSequenceBase* Sequence, float StartPos = 0.0f);

    // ---- Blend and root motion -----------------------------------------------------------------
    float GetDefaultBlendInTime() const { return BlendIn.GetBlendTime(); }
    float GetDefaultBlendOutTime() const { return BlendOut.GetBlendTime(); }
    FName GetGroupName() const { return SlotGroupName; }
    bool HasRootMotion() const override;
    // Root motion from StartTime to EndTime of the montage's timeline (the first slot track).
    FTransform ExtractRootMotionFromTrackRange(float StartTime, float EndTime) const;
    FTransform ExtractRootMotionFromRange(float StartTime, float EndTime) const override
    {
        return ExtractRootMotionFromTrackRange(StartTime, EndTime);
    }

    bool IsLoadedDataValid(FString& OutError) const override;
    void PostLoad() override;

private:
    void SortSections();
};
