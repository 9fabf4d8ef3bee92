#pragma once

namespace engine::shaders {

// GLSL ES 3.00 sources of the renderer's three programs. Vertex attributes: 0 position,
// 1 normal (meshes) or colour (UI), 2 texture coordinates; meshes are drawn instanced with
// 3-6 the model matrix, 7 the colour and 8-10 the normal matrix of each instance; UI vertices
// carry 3 the texture weight (0 for an untextured quad in a textured batch).

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Lambert with ambient. uLightVector: xyz the position (w = 1, point) or the travel direction
// (w = 0, directional); uLightColor: rgb colour times intensity, a the point light's range.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightVector[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec3 toLight;
        float attenuation = 1.0;
        if (uLightVector[i].w > 0.5) {
            vec3 offset = uLightVector[i].xyz - vWorldPosition;
            float range = max(uLightColor[i].a, 1e-4);
            float fall = clamp(1.0 - dot(offset, offset) / (range * range), 0.0, 1.0);
            attenuation = fall * fall;
            toLight = normalize(offset);
        } else {
            toLight = -normalize(uLightVector[i].xyz);
        }
        light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * attenuation;
    }
    fragColor = vec4(base.rgb * light, base.a);
}
)";

inline constexpr const char* kUnlitFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// UI positions are drawable pixels, origin top left.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTextured;
uniform vec2 uDrawableSize;
out vec4 vColor;
out vec2 vUv;
out float vTextured;
void main() {
    vColor = aColor;
    vUv = aUv;
    vTextured = aTextured;
    gl_Position = vec4(aPosition.x / uDrawableSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uDrawableSize.y * 2.0, 0.0,
                       1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * mix(vec4(1.0), texture(uTexture, vUv), vTextured);
}
)";

}  // namespace engine::shaders
