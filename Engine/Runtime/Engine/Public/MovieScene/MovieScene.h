// Sequences as the game reads them: a level sequence holds a movie scene, the movie scene has a
// frame rate, and a section of it spans a range of frames. Headless: nothing plays them; content
// and tests set the frames and the rate, and the game turns a section's frames into seconds.
//
// Rules a caller must know:
// - A frame rate is Numerator frames per Denominator seconds; AsSeconds of a rate whose numerator
//   is 0 or below gives 0 (no such rate times anything).
// - A section's range is [StartFrame, EndFrame): its length is EndFrame - StartFrame frames.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

struct ENGINE_API FFrameRate
{
    DECLARE_STRUCT(FFrameRate)

    int32 Numerator = 30;
    int32 Denominator = 1;

    // Seconds that Frames frames last at this rate; 0 when the numerator is 0 or below.
    double AsSeconds(int32 Frames) const;
};

class ENGINE_API UMovieScene : public UObject
{
    DECLARE_CLASS(UMovieScene, UObject)
public:
    FFrameRate DisplayRate;

    FFrameRate GetDisplayRate() const { return DisplayRate; }
};

class ENGINE_API UMovieSceneSection : public UObject
{
    DECLARE_CLASS(UMovieSceneSection, UObject)
public:
    int32 StartFrame = 0;
    int32 EndFrame = 0;

    int32 GetInclusiveStartFrame() const { return StartFrame; }
    int32 GetExclusiveEndFrame() const { return EndFrame; }
};

class ENGINE_API ULevelSequence : public UObject
{
    DECLARE_CLASS(ULevelSequence, UObject)
public:
    UMovieScene* MovieScene = nullptr;

    UMovieScene* GetMovieScene() const { return MovieScene; }
};
