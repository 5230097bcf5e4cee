// Names the three axes of the engine frame (X forward, Y right, Z up) for functions that pick an axis
// of a vector, matrix or transform. None selects nothing and makes such functions return zero.
#pragma once

namespace EAxis
{
enum Type
{
    None,
    X,
    Y,
    Z,
};
} // namespace EAxis
