/*
 * Builds 4x4 transforms and keeps the two stacks of them that drawing reads. Row r of column c is
 * m[c * 4 + r], and the static builders fill in just the cells that differ from identity, or from
 * zeros for perspective. Edits to the current matrix go through stack(), which picks the vector by
 * the current mode and counts each access to the projection, so setMode must come before an edit.
 * Readers name the mode themselves and leave the count alone.
 */
#include "engine/Matrix.h"

#include "engine/LazyInstance.h"
#include "engine/RenderLog.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {

Mat4 Mat4::identity()
{
    Mat4 r{};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Mat4 Mat4::translation(float x, float y, float z)
{
    Mat4 r = identity();
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float x, float y, float z)
{
    Mat4 r = identity();
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

// Axis-angle formula on the normalised axis. For 90 degrees about (0, 0, 1), c = 0, s = 1 and t =
// 1 up to rounding, so m[1] = 1 and m[4] = -1, and the point (1, 0, 0) goes to (0, 1, 0).
Mat4 Mat4::rotation(float degrees, float x, float y, float z)
{
    Mat4 r = identity();
    const float len = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction, and normalising it would divide by zero.
    if (len == 0.0f)
        return r;
    x /= len;
    y /= len;
    z /= len;
    const float a = degrees * float(M_PI) / 180.0f;
    const float c = std::cos(a), s = std::sin(a), t = 1.0f - c;
    r.m[0] = t * x * x + c;
    r.m[1] = t * x * y + s * z;
    r.m[2] = t * x * z - s * y;
    r.m[4] = t * x * y - s * z;
    r.m[5] = t * y * y + c;
    r.m[6] = t * y * z + s * x;
    r.m[8] = t * x * z + s * y;
    r.m[9] = t * y * z - s * x;
    r.m[10] = t * z * z + c;
    return r;
}

// Maps the box to -1..1 on each axis, so the two bounds of a pair must differ. With l = 0 and r =
// 800, m[0] = 0.0025 and m[12] = -1, which takes x = 800 to 1. The z scale is negative because the
// view looks down -z: z = -n goes to -1 and z = -f to 1.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f)
{
    Mat4 o = identity();
    o.m[0] = 2.0f / (r - l);
    o.m[5] = 2.0f / (t - b);
    o.m[10] = -2.0f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f)
{
    // Starts from zeros, not identity: m[15] must stay 0 so that m[11] alone makes w equal to -z,
    // the distance to divide by.
    Mat4 p{};
    // Dividing by 360 instead of 180 gives half the angle in radians: a fovY of 90 yields tan(45
    // degrees), so cot is 1.
    const float cot = 1.0f / std::tan(fovY * float(M_PI) / 360.0f);
    p.m[0] = cot / aspect;
    p.m[5] = cot;
    p.m[10] = (f + n) / (n - f);
    p.m[11] = -1.0f;
    p.m[14] = 2.0f * f * n / (n - f);
    return p;
}

// The eye must differ from the centre and the up vector must not be parallel to the view
// direction, or a length below is zero and the divisions fail. Up need not be perpendicular, since
// it is rebuilt from the other two axes.
Mat4 Mat4::lookAt(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy, float uz)
{
    float fx = cx - ex, fy = cy - ey, fz = cz - ez;
    float fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    fx /= fl;
    fy /= fl;
    fz /= fl;
    // s = f x up
    float sx = fy * uz - fz * uy, sy = fz * ux - fx * uz, sz = fx * uy - fy * ux;
    float sl = std::sqrt(sx * sx + sy * sy + sz * sz);
    sx /= sl;
    sy /= sl;
    sz /= sl;
    // u = s x f
    const float vx = sy * fz - sz * fy, vy = sz * fx - sx * fz, vz = sx * fy - sy * fx;
    // The camera axes go in as rows, which for perpendicular unit vectors is the inverse of the
    // camera's rotation. The translation on the right applies first, bringing the eye to the
    // origin before turning.
    Mat4 r = identity();
    r.m[0] = sx;
    r.m[4] = sy;
    r.m[8] = sz;
    r.m[1] = vx;
    r.m[5] = vy;
    r.m[9] = vz;
    r.m[2] = -fx;
    r.m[6] = -fy;
    r.m[10] = -fz;
    return r * translation(-ex, -ey, -ez);
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    // Left uninitialised because the loops set all 16 cells. Being separate from both operands, it
    // lets a product be assigned back over one of them.
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    }
    return r;
}

bool Mat4::operator==(const Mat4& o) const { return std::equal(std::begin(m), std::end(m), o.m); }

// The inputs are copies, so the caller may pass the same variables as outputs.
void Mat4::transformPoint(float x, float y, float z, float& ox, float& oy, float& oz) const
{
    ox = m[0] * x + m[4] * y + m[8] * z + m[12];
    oy = m[1] * x + m[5] * y + m[9] * z + m[13];
    oz = m[2] * x + m[6] * y + m[10] * z + m[14];
}

Mat4 Mat4::inverse(bool* ok) const
{
    // Cofactor expansion of the general 4x4 matrix.
    const float* a = m;
    float inv[16];
    // inv collects the transposed cofactors, so dividing by the determinant is all that remains.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Reuses the cofactors: the first column of the matrix times the first row of inv. For
    // scaling(2, 4, 1) det is 8 and inv[0] is 4, giving 0.5.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det == 0.0f) {
        if (ok)
            *ok = false;
        return identity();
    }
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    if (ok)
        *ok = true;
    return r;
}

MatrixStack::MatrixStack() { reset(); }

MatrixStack& MatrixStack::instance() { return lazyInstance<MatrixStack>(); }

void MatrixStack::reset()
{
    modelView_.assign(1, Mat4::identity());
    projection_.assign(1, Mat4::identity());
    mode_ = MatrixMode::ModelView;
    // Counted up, not zeroed, so a version kept from before the reset cannot match. The vectors
    // are assigned directly here, bypassing the count in stack().
    ++projectionVersion_;
}

void MatrixStack::push()
{
    auto& s = stack();
    s.push_back(s.back());
}

void MatrixStack::pop()
{
    auto& s = stack();
    // In projection mode stack() has already raised the version, so even an ignored pop counts as
    // a possible change.
    if (s.size() <= 1) {
        renderLog("matrix stack: pop of the last matrix ignored");
        return;
    }
    s.pop_back();
}

void MatrixStack::loadIdentity() { stack().back() = Mat4::identity(); }
void MatrixStack::load(const Mat4& m) { stack().back() = m; }
// The new matrix applies to points before what was there: after translate(10, 0, 0), scale(2, 2,
// 2) takes x = 1 to 2, then 12. stack() runs twice, so the projection version may rise by two;
// compare versions for equality only.
void MatrixStack::multiply(const Mat4& m) { stack().back() = stack().back() * m; }
// Both below give multiply()'s result without its products by 0 and 1: the columns
// they leave alone are kept, the others summed in multiply()'s order.
void MatrixStack::translate(float x, float y, float z)
{
    float* t = stack().back().m;
    // With a top that scales x by 2, translate(5, 0, 0) adds 10 to m[12]. The leading 0.f matches
    // multiply()'s starting sum, which turns -0 into +0.
    for (int row = 0; row < 4; ++row)
        t[12 + row] = 0.f + t[row] * x + t[4 + row] * y + t[8 + row] * z + t[12 + row];
}

void MatrixStack::multiplyAffine(float a, float b, float c, float d, float tx, float ty)
{
    float* t = stack().back().m;
    for (int row = 0; row < 4; ++row) {
        // Both old values are saved because the first two columns are overwritten before the later
        // sums need them.
        const float m0 = t[row], m1 = t[4 + row];
        t[row] = 0.f + m0 * a + m1 * b;
        t[4 + row] = 0.f + m0 * c + m1 * d;
        t[12 + row] = 0.f + m0 * tx + m1 * ty + t[12 + row];
    }
}
void MatrixStack::scale(float x, float y, float z) { multiply(Mat4::scaling(x, y, z)); }
void MatrixStack::rotate(float degrees, float x, float y, float z) { multiply(Mat4::rotation(degrees, x, y, z)); }

// The reference points into the vector, so a push on that stack may invalidate it; copy the matrix
// to keep it longer.
const Mat4& MatrixStack::top(MatrixMode mode) const
{
    return mode == MatrixMode::ModelView ? modelView_.back() : projection_.back();
}

Mat4 MatrixStack::modelViewProjection() const { return projection() * modelView(); }

size_t MatrixStack::depth(MatrixMode mode) const
{
    return mode == MatrixMode::ModelView ? modelView_.size() : projection_.size();
}

}  // namespace eng
