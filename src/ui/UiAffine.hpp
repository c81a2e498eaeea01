#pragma once

#include "render/Affine2.hpp"

// The inverse of an affine map (identity for a degenerate one, which draws nothing anyway).
inline Affine2 inverseAffine(const Affine2& m) {
    float det = m.a * m.d - m.b * m.c;
    if (det == 0.0f) return Affine2::identity();
    float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}
