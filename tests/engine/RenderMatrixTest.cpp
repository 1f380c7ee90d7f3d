/*
 * Pins down matrix arithmetic and matrix stacks mostly by sending points through a result and
 * comparing where they land. The tests on Mat4 alone settle the conventions: storage order,
 * operand order, inverse, equality and projection. The stack tests build on them, because
 * MatrixStack applies its operations to whichever stack setMode selected, so the order of setMode,
 * push and pop decides what a check sees.
 */
#include "engine/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Mat4;
using eng::MatrixMode;
using eng::MatrixStack;

namespace {

// Feeds the point in at z = 0 and ignores the resulting z, so an error confined to depth passes
// unnoticed here. The tolerance absorbs the rounding of sine and cosine in the rotation cases.
void expectPoint(const Mat4& m, float x, float y, float ex, float ey)
{
    float ox, oy, oz;
    m.transformPoint(x, y, 0, ox, oy, oz);
    EXPECT_NEAR(ox, ex, 1e-4f) << "x of (" << x << "," << y << ")";
    EXPECT_NEAR(oy, ey, 1e-4f) << "y of (" << x << "," << y << ")";
}

TEST(RenderMatrix, ColumnMajorLayoutKeepsTranslationInElementsTwelveToFourteen)
{
    const Mat4 t = Mat4::translation(3, 4, 5);
    EXPECT_EQ(t.m[12], 3);
    EXPECT_EQ(t.m[13], 4);
    EXPECT_EQ(t.m[14], 5);
    EXPECT_EQ(t.m[15], 1);
    // The UI batch's formula: x' = M0 x + M4 y + M8 z + M12.
    const Mat4 s = Mat4::scaling(2, 3, 1);
    const Mat4 m = t * s;
    // The scale acts first: (1, 1) becomes (2, 3), and the move by (3, 4) gives (5, 7). With the
    // operands swapped it would be (8, 15).
    expectPoint(m, 1, 1, 5, 7);
}

TEST(RenderMatrix, MultiplicationAppliesTheRightOperandFirst)
{
    const Mat4 t = Mat4::translation(10, 0, 0);
    const Mat4 r = Mat4::rotation(90, 0, 0, 1);
    expectPoint(t * r, 1, 0, 10, 1);  // rotate, then move
    expectPoint(r * t, 1, 0, 0, 11);  // move, then rotate
}

TEST(RenderMatrix, RotationTurnsAQuadWithoutShearing)
{
    const Mat4 r = Mat4::rotation(90, 0, 0, 1);
    // Corners of the quad at (10, 20) of 30 x 40.
    expectPoint(r, 10, 20, -20, 10);
    // A quarter turn sends (x, y) to (-y, x), so the 30 wide, 40 high quad becomes 40 wide and 30
    // high with its corners still square.
    expectPoint(r, 40, 20, -20, 40);
    expectPoint(r, 10, 60, -60, 10);
    expectPoint(r, 40, 60, -60, 40);
}

TEST(RenderMatrix, InverseUndoesAndSingularGivesIdentity)
{
    const Mat4 m = Mat4::translation(3, -2, 1) * Mat4::rotation(33, 0, 0, 1) * Mat4::scaling(2, 4, 1);
    bool ok = false;
    const Mat4 inv = m.inverse(&ok);
    ASSERT_TRUE(ok);
    const Mat4 id = m * inv;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(id.m[i], Mat4::identity().m[i], 1e-5f) << i;
    // A scale of 0 in x makes the determinant 0. The flag is still true from the inverse above, so
    // the check below also proves that a failure writes it.
    EXPECT_EQ(Mat4::scaling(0, 1, 1).inverse(&ok), Mat4::identity());
    EXPECT_FALSE(ok);
}

TEST(RenderMatrix, EqualityComparesTheValues)
{
    // A zero of either sign is the same number; the bits differ.
    EXPECT_EQ(Mat4::translation(-0.f, 0.f, 0.f), Mat4::translation(0.f, 0.f, 0.f));
    EXPECT_EQ(Mat4::scaling(2, 3, 1) * Mat4::translation(-0.f, 0.f, 0.f), Mat4::scaling(2, 3, 1));
    EXPECT_NE(Mat4::translation(1e-6f, 0.f, 0.f), Mat4::identity());
}

TEST(RenderMatrix, OrthographicMapsTheDesignAreaToClipSpace)
{
    const Mat4 o = Mat4::orthographic(0, 640, 0, 360, -1024, 1024);
    // Each axis maps linearly: x' = 2x / 640 - 1 and y' = 2y / 360 - 1, which puts the middle
    // (320, 180) at the origin.
    expectPoint(o, 0, 0, -1, -1);
    expectPoint(o, 640, 360, 1, 1);
    expectPoint(o, 320, 180, 0, 0);
}

TEST(RenderMatrixStack, PushPopAndOperationsWorkOnTheSelectedStack)
{
    MatrixStack s;
    s.setMode(MatrixMode::ModelView);
    s.translate(5, 6, 0);
    s.push();
    s.scale(2, 2, 1);
    s.rotate(90, 0, 0, 1);
    // Operations multiply on the right, so the last call acts first on a point: (1, 0) turns to
    // (0, 1), doubles to (0, 2) and moves to (5, 8).
    expectPoint(s.modelView(), 1, 0, 5, 8);
    EXPECT_EQ(s.depth(MatrixMode::ModelView), 2u);
    s.pop();
    expectPoint(s.modelView(), 1, 0, 6, 6);

    s.setMode(MatrixMode::Projection);
    s.load(Mat4::scaling(0.5f, 0.5f, 1));
    EXPECT_EQ(s.modelView(), Mat4::translation(5, 6, 0));  // untouched
    // Model-view comes before projection: (1, 0) moves to (6, 6) and is then halved to (3, 3).
    expectPoint(s.modelViewProjection(), 1, 0, 3, 3);
    s.loadIdentity();
    EXPECT_EQ(s.projection(), Mat4::identity());

    // The last matrix of a stack is never popped.
    s.pop();
    s.pop();
    EXPECT_EQ(s.depth(MatrixMode::Projection), 1u);
    s.setMode(MatrixMode::ModelView);
    s.multiply(Mat4::translation(1, 1, 0));
    expectPoint(s.modelView(), 0, 0, 6, 7);
    s.reset();
    EXPECT_EQ(s.modelView(), Mat4::identity());
}

// translate and multiplyAffine skip multiply()'s products by 0 and 1 and must land on
// the very values multiply() gives, from a top that is neither affine nor identity.
TEST(RenderMatrixStack, TranslateAndAffineMatchTheFullProduct)
{
    // The perspective factor fills the bottom row, so a shortcut that assumed 0, 0, 0, 1 there
    // would give wrong values.
    const Mat4 top = Mat4::perspective(60, 1.5f, 0.5f, 900) * Mat4::lookAt(12, -7, 400, 3, 2, 0, 0.1f, 1, 0) *
                     Mat4::rotation(33, 0.2f, 0.3f, 1);
    struct Case {
        float a, b, c, d, tx, ty, z;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 0, 0, 0},
        {1, 0, 0, 1, 123.5f, -47.25f, 0},
        {-1, 0, 0, 1, 31.7f, 0.3f, 2.5f},
        {0.6f, 0.8f, -0.8f, 0.6f, 5, 9, -3},
        {2.5f, 0, 0, -0.75f, -800, 1e4f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "tx " << k.tx << " ty " << k.ty);
        // Spells the six affine numbers out as a full matrix in column-major order: a and b in the
        // first column, c and d in the second, the move in the fourth.
        Mat4 full = Mat4::identity();
        full.m[0] = k.a;
        full.m[1] = k.b;
        full.m[4] = k.c;
        full.m[5] = k.d;
        full.m[12] = k.tx;
        full.m[13] = k.ty;

        MatrixStack s;
        s.load(top);
        s.multiplyAffine(k.a, k.b, k.c, k.d, k.tx, k.ty);
        EXPECT_EQ(s.modelView(), top * full);

        // load replaces the top, so translate starts from the same matrix instead of from the
        // affine product just checked.
        s.load(top);
        s.translate(k.tx, k.ty, k.z);
        EXPECT_EQ(s.modelView(), top * Mat4::translation(k.tx, k.ty, k.z));
    }
}

}  // namespace
