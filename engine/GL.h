// OpenGL ES 2 declarations used by the drawing layer.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
