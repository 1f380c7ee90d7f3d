// 4x4 float matrices, column-major (m[12..14] hold the translation), and
// the model-view and projection matrix stacks the drawing pass keeps.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

struct Mat4 {
    float m[16];

    static Mat4 identity();
    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);
    // Rotation by `degrees` counter-clockwise about the axis (x, y, z).
    static Mat4 rotation(float degrees, float x, float y, float z);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
                       float upY, float upZ);

    // this x other (other applied first to a vector).
    Mat4 operator*(const Mat4& other) const;
    bool operator==(const Mat4& other) const;
    // The vector (x, y, z, 1) transformed; w is dropped.
    void transformPoint(float x, float y, float z, float& ox, float& oy, float& oz) const;
    // Inverse of an affine or general matrix; identity when not invertible.
    Mat4 inverse(bool* ok = nullptr) const;
};

enum class MatrixMode { ModelView, Projection };

// Two stacks, each never empty: its top is the current matrix.
class MatrixStack {
public:
    MatrixStack();
    static MatrixStack& instance();

    void setMode(MatrixMode mode) { mode_ = mode; }
    MatrixMode mode() const { return mode_; }

    void push();
    // A pop that would empty the stack is ignored (and logged).
    void pop();
    void loadIdentity();
    void load(const Mat4& m);
    void multiply(const Mat4& m);  // top = top x m
    void translate(float x, float y, float z);
    // top = top x the 2-D affine (a b c d tx ty) as a 4 x 4 matrix.
    void multiplyAffine(float a, float b, float c, float d, float tx, float ty);
    void scale(float x, float y, float z);
    void rotate(float degrees, float x, float y, float z);

    const Mat4& top(MatrixMode mode) const;
    const Mat4& modelView() const { return top(MatrixMode::ModelView); }
    const Mat4& projection() const { return top(MatrixMode::Projection); }
    // projection x model-view
    Mat4 modelViewProjection() const;
    size_t depth(MatrixMode mode) const;
    // Changes whenever the projection stack may have changed, so that a caller that
    // keeps the projection can tell it is still current without comparing it.
    unsigned long long projectionVersion() const { return projectionVersion_; }

    // Both stacks back to a single identity matrix.
    void reset();

private:
    // The current stack, for a change to it.
    std::vector<Mat4>& stack()
    {
        if (mode_ == MatrixMode::ModelView)
            return modelView_;
        ++projectionVersion_;
        return projection_;
    }
    std::vector<Mat4> modelView_;
    std::vector<Mat4> projection_;
    MatrixMode mode_ = MatrixMode::ModelView;
    unsigned long long projectionVersion_ = 0;
};

}  // namespace eng
