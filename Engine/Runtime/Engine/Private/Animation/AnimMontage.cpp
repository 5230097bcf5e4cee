/*
 * Holds the data side of a montage: named sections on a timeline, and slot tracks whose segments
 * place animations on that timeline. Sections are kept sorted by start time, and the lookups from
 * position to section and from section to end time depend on that order. Root motion for a time
 * range is put together from the segments of the first slot track. On loading, the sections are
 * sorted again, and a separate check reports the first invalid blend, section or segment.
 */
#include "Animation/AnimMontage.h"

#include "UObject/Reflection.h"

#include <algorithm>
#include <cmath>

// The following section is stored by name, not by index, so the link survives when the sections
// are sorted again.
IMPLEMENT_STRUCT(FCompositeSection, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, SectionName);
    REFLECT_PROPERTY(Struct, StartTime);
    REFLECT_PROPERTY(Struct, NextSectionName);
}

IMPLEMENT_STRUCT(FAnimSegment, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, AnimReference);
    REFLECT_PROPERTY(Struct, StartPos);
    REFLECT_PROPERTY(Struct, AnimStartTime);
    REFLECT_PROPERTY(Struct, AnimEndTime);
    REFLECT_PROPERTY(Struct, AnimPlayRate);
    REFLECT_PROPERTY(Struct, LoopingCount);
}

IMPLEMENT_STRUCT(FAnimTrack, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, AnimSegments);
}

IMPLEMENT_STRUCT(FSlotAnimationTrack, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, SlotName);
    REFLECT_PROPERTY(Struct, AnimTrack);
}

IMPLEMENT_CLASS(UAnimMontage, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, BlendIn);
    REFLECT_PROPERTY(Class, BlendOut);
    REFLECT_PROPERTY(Class, BlendOutTriggerTime);
    REFLECT_PROPERTY(Class, bEnableAutoBlendOut);
    REFLECT_PROPERTY(Class, SlotGroupName);
    REFLECT_PROPERTY(Class, SlotAnimTracks);
    REFLECT_PROPERTY(Class, CompositeSections);
}

// Time the segment takes on the montage's timeline, all loops included: 2 seconds of animation at
// rate 0.5 looped 3 times take 12. A rate of 0 or less or no loops gives 0, which also keeps the
// division defined.
float FAnimSegment::GetLength() const
{
    if (AnimPlayRate <= 0.0f || LoopingCount < 1)
    {
        return 0.0f;
    }
    return (AnimEndTime - AnimStartTime) / AnimPlayRate * static_cast<float>(LoopingCount);
}

// ---- Sections -------------------------------------------------------------------------------------

int32 UAnimMontage::GetSectionIndex(FName SectionName) const
{
    if (SectionName.IsNone())
    {
        return INDEX_NONE;
    }
    for (int32 Index = 0; Index < CompositeSections.Num(); ++Index)
    {
        if (CompositeSections[Index].SectionName == SectionName)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

FName UAnimMontage::GetSectionName(int32 SectionIndex) const
{
    return CompositeSections.IsValidIndex(SectionIndex) ? CompositeSections[SectionIndex].SectionName
                                                        : NAME_None;
}

int32 UAnimMontage::GetSectionIndexFromPosition(float Position) const
{
    int32 Result = CompositeSections.IsEmpty() ? INDEX_NONE : 0;
    for (int32 Index = 1; Index < CompositeSections.Num(); ++Index)
    {
        if (CompositeSections[Index].GetTime() <= Position)
        {
            Result = Index;
        }
    }
    return Result;
}

// A section ends where the next one on the timeline starts, whatever NextSectionName says; the
// last one ends with the montage. An invalid index yields the whole montage, so GetSectionLength
// then returns the full length.
void UAnimMontage::GetSectionStartAndEndTime(int32 SectionIndex, float& OutStartTime, float& OutEndTime) const
{
    if (!CompositeSections.IsValidIndex(SectionIndex))
    {
        OutStartTime = 0.0f;
        OutEndTime = GetPlayLength();
        return;
    }
    OutStartTime = CompositeSections[SectionIndex].GetTime();
    OutEndTime = CompositeSections.IsValidIndex(SectionIndex + 1)
                     ? CompositeSections[SectionIndex + 1].GetTime()
                     : GetPlayLength();
}

float UAnimMontage::GetSectionLength(int32 SectionIndex) const
{
    float Start = 0.0f;
    float End = 0.0f;
    GetSectionStartAndEndTime(SectionIndex, Start, End);
    return End - Start;
}

// Follows the play order, not the timeline. INDEX_NONE means that nothing follows, either because
// no name is set or because the index is invalid.
int32 UAnimMontage::GetNextSectionIndex(int32 SectionIndex) const
{
    return CompositeSections.IsValidIndex(SectionIndex)
               ? GetSectionIndex(CompositeSections[SectionIndex].NextSectionName)
               : INDEX_NONE;
}

// ---- Building in code ---------------------------------------------------------------------------

bool UAnimMontage::AddSection(FName SectionName, float StartTime, FName NextSectionName)
{
    // Names must be unique, as sections are looked up by name and the first match wins.
    if (SectionName.IsNone() || IsValidSectionName(SectionName))
    {
        return false;
    }
    FCompositeSection Section;
    Section.SectionName = SectionName;
    Section.StartTime = StartTime;
    Section.NextSectionName = NextSectionName;
    CompositeSections.Add(Section);
    // Sorting may move existing sections, so indices obtained before this call can be out of date.
    SortSections();
    return true;
}

// Places the sequence on the first slot track, which is created if needed. A null sequence is
// ignored.
void UAnimMontage::AddSegment(UAnimSequenceBase* Sequence, float StartPos)
{
    if (!Sequence)
    {
        return;
    }
    if (SlotAnimTracks.IsEmpty())
    {
        SlotAnimTracks.Add(FSlotAnimationTrack());
    }
    FAnimSegment Segment;
    Segment.AnimReference = Sequence;
    Segment.StartPos = StartPos;
    Segment.AnimEndTime = Sequence->GetPlayLength();
    SlotAnimTracks[0].AnimTrack.AnimSegments.Add(Segment);
    // The length only ever grows here: a segment ending at 3 extends a montage of 2 seconds to 3,
    // but leaves one of 5 seconds alone.
    SequenceLength = FMath::Max(SequenceLength, Segment.GetEndPos());
}

// The sort is stable, so sections with the same start keep their order, and
// GetSectionIndexFromPosition picks the later one of them each time.
void UAnimMontage::SortSections()
{
    CompositeSections.StableSort([](const FCompositeSection& A, const FCompositeSection& B)
                                 { return A.GetTime() < B.GetTime(); });
}

// ---- Root motion ---------------------------------------------------------------------------------

bool UAnimMontage::HasRootMotion() const
{
    // Only the first slot track counts, the same one ExtractRootMotionFromTrackRange reads, so
    // both agree on whether a montage moves the character.
    if (SlotAnimTracks.IsEmpty())
    {
        return false;
    }
    for (const FAnimSegment& Segment : SlotAnimTracks[0].AnimTrack.AnimSegments)
    {
        if (Segment.AnimReference && Segment.AnimReference->HasRootMotion())
        {
            return true;
        }
    }
    return false;
}

namespace
{
// Root motion of one segment over [From, To] of the montage's timeline (From <= To), loop by loop.
FTransform ExtractSegmentRootMotion(const FAnimSegment& Segment, float From, float To)
{
    FTransform Result = FTransform::Identity;
    const float LoopLength = (Segment.AnimEndTime - Segment.AnimStartTime) / Segment.AnimPlayRate;
    if (!Segment.AnimReference || LoopLength <= 0.0f)
    {
        return Result;
    }
    for (int32 Loop = 0; Loop < Segment.LoopingCount; ++Loop)
    {
        const float LoopStart = Segment.StartPos + LoopLength * static_cast<float>(Loop);
        // Cuts the wanted range down to this loop. Loops that it misses or only touches leave B <=
        // A and are skipped.
        const float A = FMath::Max(From, LoopStart);
        const float B = FMath::Min(To, LoopStart + LoopLength);
        if (B <= A)
        {
            continue;
        }
        // Converts montage time to animation time. Take StartPos 1, animation 0 to 2, rate 2 and
        // several loops, so each loop lasts 1 second: the range 1.5 to 2.5 reads 1 to 2 from the
        // first loop and 0 to 1 from the second.
        const float AnimA = Segment.AnimStartTime + (A - LoopStart) * Segment.AnimPlayRate;
        const float AnimB = Segment.AnimStartTime + (B - LoopStart) * Segment.AnimPlayRate;
        // The later movement goes on the left, so it is applied relative to where the earlier
        // loops ended. Transforms do not commute, and swapping the two would bend the path as soon
        // as there is rotation.
        Result = Segment.AnimReference->ExtractRootMotionFromRange(AnimA, AnimB) * Result;
    }
    return Result;
}
} // namespace

// Movement between two montage times, for playing forwards or backwards. Equal times or no slot
// track give identity.
FTransform UAnimMontage::ExtractRootMotionFromTrackRange(float StartTime, float EndTime) const
{
    if (SlotAnimTracks.IsEmpty() || StartTime == EndTime)
    {
        return FTransform::Identity;
    }
    // A backward range is extracted forwards and then inverted: going from 3 to 2 is the inverse
    // of the movement from 2 to 3. The segment helper can thus rely on From <= To.
    const bool bReverse = EndTime < StartTime;
    const float From = bReverse ? EndTime : StartTime;
    const float To = bReverse ? StartTime : EndTime;
    FTransform Result = FTransform::Identity;
    for (const FAnimSegment& Segment : SlotAnimTracks[0].AnimTrack.AnimSegments)
    {
        // Segments that merely touch an end of the range add no movement and are left out. The
        // rest are combined in array order.
        if (Segment.GetEndPos() > From && Segment.StartPos < To)
        {
            Result = ExtractSegmentRootMotion(Segment, From, To) * Result;
        }
    }
    return bReverse ? Result.Inverse() : Result;
}

// ---- Loading -------------------------------------------------------------------------------------

void UAnimMontage::PostLoad()
{
    UAnimSequenceBase::PostLoad();
    // Loaded sections may be in any order, while the position lookups need them sorted.
    SortSections();
}

namespace
{
// Zero is allowed and means no fade. NaN and infinity are refused.
bool IsValidBlend(const FAlphaBlend& Blend)
{
    return std::isfinite(Blend.BlendTime) && Blend.BlendTime >= 0.0f;
}

// Stops at the first bad segment and names its track and index in OutError, which is left
// untouched when all are valid.
bool AreSegmentsValid(const TArray<FSlotAnimationTrack>& Tracks, float Length, FString& OutError)
{
    for (int32 TrackIndex = 0; TrackIndex < Tracks.Num(); ++TrackIndex)
    {
        const TArray<FAnimSegment>& Segments = Tracks[TrackIndex].AnimTrack.AnimSegments;
        for (int32 Index = 0; Index < Segments.Num(); ++Index)
        {
            const FAnimSegment& Segment = Segments[Index];
            // Checked on its own because an infinite value can pass some of the range tests below.
            const bool bFinite = std::isfinite(Segment.StartPos) && std::isfinite(Segment.AnimStartTime) &&
                                 std::isfinite(Segment.AnimEndTime) && std::isfinite(Segment.AnimPlayRate);
            // AnimPlayRate > 0 keeps the divisions by it defined, and the limit on LoopingCount
            // bounds the loop that extracts root motion. The end may pass the length by 0.001,
            // since it is computed in floats and can miss it by rounding.
            const bool bValid = Segment.AnimReference && bFinite && Segment.AnimPlayRate > 0.0f &&
                                Segment.StartPos >= 0.0f && Segment.AnimStartTime >= 0.0f &&
                                Segment.AnimEndTime >= Segment.AnimStartTime && Segment.LoopingCount >= 1 &&
                                Segment.LoopingCount <= 1024 && Segment.GetEndPos() <= Length + 1.0e-3f;
            if (!bValid)
            {
                OutError = FString::Printf(
                    TEXT(
                        "SlotAnimTracks[%d] segment %d: needs an AnimReference, a positive AnimPlayRate, "
                        "AnimStartTime <= AnimEndTime, LoopingCount 1..1024 and to lie within the length %f"),
                    TrackIndex, Index, Length);
                return false;
            }
        }
    }
    return true;
}
} // namespace

// Checks go from the base class to blends, sections and segments, and the first failure ends them,
// so OutError describes one problem at a time.
bool UAnimMontage::IsLoadedDataValid(FString& OutError) const
{
    if (!UAnimSequenceBase::IsLoadedDataValid(OutError))
    {
        return false;
    }
    if (!IsValidBlend(BlendIn) || !IsValidBlend(BlendOut) || !std::isfinite(BlendOutTriggerTime))
    {
        OutError =
            TEXT("BlendIn, BlendOut and BlendOutTriggerTime need finite times (blend times at least 0)");
        return false;
    }
    for (int32 Index = 0; Index < CompositeSections.Num(); ++Index)
    {
        const FCompositeSection& Section = CompositeSections[Index];
        const bool bInside = std::isfinite(Section.StartTime) && Section.StartTime >= 0.0f &&
                             Section.StartTime <= GetPlayLength();
        // GetSectionIndex returns the first section with a name, so a different index exposes a
        // duplicate: with names A, B, A the third one finds 0 instead of 2.
        if (Section.SectionName.IsNone() || GetSectionIndex(Section.SectionName) != Index || !bInside)
        {
            OutError =
                FString::Printf(TEXT("CompositeSections[%d]: needs a unique name and a StartTime within the "
                                     "length"),
                                Index);
            return false;
        }
        // No next section is valid, and so is a section that names itself, since only the
        // existence of the name is tested.
        if (!Section.NextSectionName.IsNone() && !IsValidSectionName(Section.NextSectionName))
        {
            OutError = FString::Printf(TEXT("CompositeSections[%d]: NextSectionName %s is not a section"),
                                       Index, *Section.NextSectionName.ToString());
            return false;
        }
    }
    return AreSegmentsValid(SlotAnimTracks, GetPlayLength(), OutError);
}
